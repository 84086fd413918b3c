#pragma once
// Draws every active object with an enabled SpriteRenderer through a camera, in sorting-layer order, then
// sorting order, then creation order. Layers marked static (the floor, the walls) are drawn into a cached
// picture that is redrawn only when something on them or the camera changes; each frame copies that picture
// and draws the moving sprites over it.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/CameraView.h"
#include "platform/sdl/CanvasDamage.h"
#include "platform/sdl/ComponentKind.h"
#include "platform/sdl/SpriteFrames.h"
#include "platform/sdl/SpriteLibrary.h"

namespace engine {
class Scene;
class SpriteRenderer;
}

namespace sdl {

class SceneRenderer {
 public:
  // cacheFormat: the canvas's own pixel format, so copying the cached picture is a plain copy.
  SceneRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, PixelSize canvas,
                Uint32 cacheFormat = SDL_PIXELFORMAT_ARGB8888);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Drawing order, bottom first. A layer name not listed draws as "Default" (added if missing). Static layers
  // count only while every layer below them is static too, since the cache is drawn under everything.
  void SetSortingLayers(const std::vector<std::string>& bottomToTop, const std::vector<std::string>& staticLayers);
  void SetBackground(engine::Color color);
  // Only the sprites of these layers are drawn (include), or all but them; an empty list draws every layer.
  // Call after SetSortingLayers, which renumbers the layers.
  void SetLayerFilter(const std::vector<std::string>& layers, bool include);
  // An overlay draws its sprites over the target's picture instead of starting with the background.
  void SetOverlay(bool on) { overlay_ = on; }

  // Draws into the renderer's current target, which it leaves as it found it.
  void Draw(const engine::Scene& scene, const CameraView& camera);
  // Draw in two steps: Prepare gathers the sprites and returns a signature of the picture they make (equal
  // signatures, equal pictures); DrawPrepared draws them. Nothing may change in the scene in between.
  std::uint64_t Prepare(const engine::Scene& scene, const CameraView& camera);
  // restore: what was drawn over the canvas since the last frame this renderer drew on it; when the
  // cached picture is the one that frame copied, only those parts are put back instead of the whole.
  // It is emptied then, ready to note this frame's drawing.
  void DrawPrepared(CanvasDamage* restore = nullptr);
  // Where the moving sprites (or an overlay's) land on the canvas, noted as they are drawn; null: nowhere.
  void SetDamage(CanvasDamage* damage) { damage_ = damage; }

  // How often the static picture has been drawn (for tests and the frame budget).
  std::uint64_t staticRedraws() const { return staticRedraws_; }
  std::size_t lastDrawnSprites() const { return drawnSprites_; }
  const SpriteFrames& frames() const { return frames_; }

 private:
  struct Item {
    int layer;
    int order;
    std::uint32_t sequence;
    bool isStatic;
    bool rotated;
    bool opaque;  // every pixel covers what is below: a copy without blending
    SDL_Rect src;
    SDL_Rect dst;
    double angle;
    SDL_RendererFlip flip;
    Uint8 r, g, b, a;
  };
  int LayerIndex(const std::string& name) const;
  bool LayerDrawn(int layer) const {
    return layerFilter_.empty() || (std::find(layerFilter_.begin(), layerFilter_.end(), layer) != layerFilter_.end()) == filterIncludes_;
  }
  void Collect(const engine::Scene& scene, const CameraView& camera);
  static void Sort(std::vector<Item>& items);
  std::uint64_t StaticSignature(const CameraView& camera) const;
  void DrawItem(const Item& item);
  bool EnsureCache();

  SDL_Renderer* renderer_;
  SpriteLibrary* sprites_;
  PixelSize canvas_;
  std::unordered_map<std::string, int> layerIndex_;
  std::vector<bool> layerStatic_;
  int defaultLayer_ = 0;
  std::vector<int> layerFilter_;  // layer indices
  bool filterIncludes_ = false;
  bool overlay_ = false;
  engine::Color background_{0, 0, 0, 1};
  std::vector<Item> items_;        // the moving sprites of this frame
  std::vector<Item> staticItems_;  // the sprites on static layers, in scene order
  Uint32 cacheFormat_;
  SDL_Texture* cache_ = nullptr;
  std::uint64_t cacheSignature_ = 0;
  std::uint64_t preparedStatic_ = 0;  // the static signature of the sprites Prepare gathered
  bool cacheValid_ = false;
  std::uint64_t staticRedraws_ = 0;
  CanvasDamage* damage_ = nullptr;
  std::size_t drawnSprites_ = 0;
  // Each frame at its drawn size and tint, so a draw is a plain copy.
  SpriteFrames frames_;
  ComponentKind<engine::SpriteRenderer> spriteKind_;
};

// The layers the game's objects use, bottom first, and the ones that never move.
const std::vector<std::string>& DefaultSortingLayers();
const std::vector<std::string>& DefaultStaticLayers();

}  // namespace sdl
