#pragma once
// What the player sees of the main scene, drawn from its state each frame: the level (through a camera
// that frames it), the cover's monsters, or the level map; then the UI views, the wipe and the iris, and
// the splash's black cover while it fades.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "LevelMapPicture.h"
#include "platform/engine/Text.h"
#include "platform/sdl/CameraView.h"
#include "platform/sdl/CanvasDamage.h"
#include "platform/sdl/ScreenLayout.h"

class MainScene;
namespace engine {
class GameObject;
class LocalizationService;
class ShownTexts;
class UIView;
}  // namespace engine
namespace sdl {
class EffectRenderer;
class ParticleRenderer;
class SceneRenderer;
class SpriteLibrary;
class TextRenderer;
class UiRenderer;
}  // namespace sdl

namespace dungeon_app {

class MainSceneView {
 public:
  static constexpr int kMaxZoom = 4;

  MainSceneView(SDL_Renderer* renderer, sdl::SpriteLibrary& sprites, sdl::TextRenderer& text, sdl::PixelSize canvas,
                Uint32 canvasFormat);
  ~MainSceneView();
  MainSceneView(const MainSceneView&) = delete;
  MainSceneView& operator=(const MainSceneView&) = delete;

  const LevelMapPicture& mapPicture() const { return map_; }
  LevelMapPicture& mapPicture() { return map_; }
  // Lets go of everything of the scene drawn last, before that scene goes.
  void Forget();
  void Draw(MainScene& scene, float blackCover);
  // Whether the last Draw left the canvas as it was, its picture being the same as the one before (only
  // frames of a level are told apart so; every other frame is drawn).
  bool lastFrameUnchanged() const { return unchanged_; }
  // On by default; off draws every frame in full (to measure a frame that changes).
  void SetSkipUnchanged(bool on) { skipUnchanged_ = on; }
  // Off by default: a frame of a level puts back from the room's cached picture only the parts the frame
  // before drew over; on puts back the whole canvas (to check the parts against).
  void SetRestoreWhole(bool on) { restoreWhole_ = on; }

  // Where a world point was drawn on the canvas in the last picture of a level.
  engine::Vec2 WorldToCanvas(engine::Vec2 world) const { return lastCamera_.WorldToCanvas(world, canvas_); }
  // Draws again, over the canvas as it is, only the UI views whose sort order lies in [fromOrder, toOrder)
  // (tests read one panel's lines of text so).
  void DrawViewsAgain(MainScene& scene, int fromOrder, int toOrder);
  // Where a UI node lies on the canvas, as the screens draw it.
  sdl::PixelRect CanvasRectOf(MainScene& scene, const engine::UIView& view, const engine::GameObject& node) const;
  // Canvas pixels per unit of the view's layout.
  float CanvasScaleOf(MainScene& scene, const engine::UIView& view) const;

  // The camera the level was last drawn through, and its whole-number zoom.
  const sdl::CameraView& levelCamera() const { return levelCamera_; }
  int zoom() const { return zoom_; }

 private:
  void FrameLevel(const engine::GameObject& level);
  void DrawCover(MainScene& scene);
  void DrawEffects(MainScene& scene, const sdl::CameraView& camera);
  void NoteDamage(sdl::CanvasDamage* damage);

  SDL_Renderer* renderer_;
  sdl::TextRenderer* text_;
  sdl::PixelSize canvas_;
  std::unique_ptr<sdl::SceneRenderer> world_;
  std::unique_ptr<sdl::SceneRenderer> overlay_;  // the "UI" layer (touch effects), over the screens
  std::unique_ptr<sdl::ParticleRenderer> particles_;
  std::unique_ptr<sdl::UiRenderer> ui_;
  std::unique_ptr<sdl::EffectRenderer> effects_;
  LevelMapPicture map_;
  std::unique_ptr<engine::ShownTexts> shownTexts_;
  engine::LocalizationService* shownFor_ = nullptr;
  sdl::CameraView levelCamera_{};
  sdl::CameraView lastCamera_{};
  const engine::GameObject* framedLevel_ = nullptr;
  engine::Vec2 levelCentre_{};
  int zoom_ = 1;
  bool skipUnchanged_ = true;
  bool restoreWhole_ = false;
  sdl::CanvasDamage damage_;  // what this level frame drew over the room's picture
  bool unchanged_ = false;
  bool lastWasLevel_ = false;  // the canvas holds the picture of a level frame, of this signature
  std::uint64_t lastSignature_ = 0;
};

}  // namespace dungeon_app
