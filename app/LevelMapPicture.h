#pragma once
// The level map as the player sees it, drawn from the map's scene objects through its camera: the zone
// frames and roads of the tile layers, the links between neighbouring cells, the cells (drawn by a scene
// renderer of the map's own sorting layer) with their names and par numbers, the selection frame, the
// crown requirement hint, and the arrows that tell the map goes on above or below. The names and par
// numbers are drawn in the map's own narrow digits, at the cells' pixel size, so they fit the cells.
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdl/CameraView.h"
#include "platform/sdl/ScreenLayout.h"
#include "platform/sdl/SpriteFrames.h"

namespace engine {
class Scene;
class TileLayer;
}  // namespace engine
class LevelMapManager;
namespace sdl {
class SpriteLibrary;
class TextRenderer;
struct DrawnText;
struct SpriteRegion;
}  // namespace sdl

namespace dungeon_app {

class LevelMapPicture {
 public:
  static constexpr int kHeader = 46;  // the heading and the totals above the map
  static constexpr int kFooter = 24;  // the input hint below it
  static constexpr int kMaxZoom = 3;
  // The labels' digits, in art pixels: each glyph's size and the gap between two.
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 9;
  static constexpr int kGlyphGap = 1;

  // Where the map goes on the canvas: the rows kept free above and below it, and a whole zoom (0: the
  // largest that fits six columns across and two and a half rows between those lines, up to kMaxZoom).
  struct Framing {
    int header = kHeader;
    int footer = kFooter;
    int zoom = 0;
    bool arrows = true;  // the arrows that tell the map goes on
    float topMargin = 2.0f;  // world units between the header and row 0 at the camera's top bound
    bool keepShownRowsInView = true;  // never leave space below the last shown row while rows above are unseen
  };

  LevelMapPicture(SDL_Renderer* renderer, sdl::SpriteLibrary& sprites, sdl::TextRenderer& text, sdl::PixelSize canvas,
                  Uint32 canvasFormat, Framing framing);
  LevelMapPicture(SDL_Renderer* renderer, sdl::SpriteLibrary& sprites, sdl::TextRenderer& text, sdl::PixelSize canvas,
                  Uint32 canvasFormat)
      : LevelMapPicture(renderer, sprites, text, canvas, canvasFormat, Framing{}) {}
  ~LevelMapPicture();
  LevelMapPicture(const LevelMapPicture&) = delete;
  LevelMapPicture& operator=(const LevelMapPicture&) = delete;

  // alpha: the whole map's opacity (the tiles' while the map fades in).
  void Draw(const engine::Scene& scene, const LevelMapManager& map, float alpha);

  // The mapping of the last picture: world units to canvas pixels and back (for the pointer).
  engine::Vec2 CanvasToWorld(engine::Vec2 canvas) const;
  engine::Vec2 WorldToCanvas(engine::Vec2 world) const;
  int zoom() const { return zoom_; }
  // Less than 1 where the canvas is too narrow for the six columns or the zone frames around them: cells
  // and tiles keep their size and come closer.
  float squeeze() const { return squeeze_; }
  // Where the crown hint's bubble was drawn in the last picture; empty when none was.
  sdl::PixelRect hintBubble() const { return hintBubble_; }
  // Canvas pixels from the top at which the map camera's height is drawn.
  int ViewLine() const;
  // While set, every label drawn (the cells' names and par numbers, the crown hint's number) is also noted
  // here, as much of it as shows (tests of the layout).
  void RecordLabels(std::vector<sdl::DrawnText>* out) { record_ = out; }

 private:
  void Blit(const sdl::SpriteRegion& region, const SDL_Rect& dst, engine::Color tint, Uint8 alpha);
  void DrawSprite(const char* name, engine::Vec2 canvasCentre, Uint8 alpha, int zoom);
  void DrawLayer(const engine::TileLayer& layer, float alpha);
  void DrawLinks(const LevelMapManager& map, float alpha);
  void DrawTexts(const LevelMapManager& map, float alpha);
  // Where a label centred on (centreX, centreY) lands: in the narrow digits, or in the text font for a
  // label with a character they lack.
  SDL_Rect LabelBox(std::string_view label, int centreX, int centreY) const;
  void DrawLabel(std::string_view label, const SDL_Rect& box, engine::Color colour);
  void DrawHint(const engine::Scene& scene, float alpha);
  void DrawArrows(const engine::Scene& scene, float alpha);
  void DrawSprites(const LevelMapManager& map);

  SDL_Renderer* renderer_;
  sdl::SpriteLibrary* sprites_;
  sdl::TextRenderer* text_;
  sdl::PixelSize canvas_;
  struct Item {
    int order;
    std::size_t sequence;
    const char* sprite;
    engine::Vec2 centre;
    float scale;
    engine::Color color;
  };
  std::vector<Item> items_;
  sdl::SpriteFrames frames_;  // each frame at its drawn size and tint: the draws are plain copies
  Framing framing_;
  int zoom_ = 1;
  float squeeze_ = 1.0f;
  float cellSqueeze_ = 1.0f;  // what the cells' columns need; the tiles may need more
  float ppu_ = 16.0f;
  engine::Vec2 view_{};  // the world point drawn at the canvas centre
  sdl::PixelRect hintBubble_{};
  SDL_Rect clip_{};      // where what is drawn now can show: the map's part of the canvas, then all of it
  std::vector<sdl::DrawnText>* record_ = nullptr;
};

}  // namespace dungeon_app
