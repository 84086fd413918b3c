#pragma once
// The level map drawn from its records: one cell per occupied slot of the six-column grid, with its
// state (locked, open, cleared, crowned; secret and final cells have shapes of their own), the roads to
// its neighbours, its name, and the selection frame. The view scrolls to keep the selection in sight.
#include <SDL.h>

#include "platform/sdl/ScreenLayout.h"

class LevelMapManager;
namespace sdl {
class SpriteLibrary;
class TextRenderer;
}  // namespace sdl

namespace dungeon_app {

class LevelMapPicture {
 public:
  static constexpr int kPitch = 40;  // canvas pixels from one cell's centre to the next
  static constexpr int kCell = 24;

  LevelMapPicture(sdl::SpriteLibrary& sprites, sdl::TextRenderer& text, sdl::PixelSize canvas);
  ~LevelMapPicture();
  LevelMapPicture(const LevelMapPicture&) = delete;
  LevelMapPicture& operator=(const LevelMapPicture&) = delete;

  // alpha: the tiles' opacity (0 before the map is revealed).
  void Draw(SDL_Renderer* renderer, const LevelMapManager& map, int selected, float alpha);

  // Where a slot's cell centre is drawn with the current scroll (for tests and touch).
  sdl::PixelRect CellRect(int index) const;

 private:
  void DrawSprite(SDL_Renderer* renderer, const char* name, int cx, int cy, Uint8 alpha);
  int RowTop(int row) const;

  int Pitch() const { return kPitch * scale_; }

  sdl::SpriteLibrary* sprites_;
  sdl::TextRenderer* text_;
  sdl::PixelSize canvas_;
  SDL_Texture* atlas_ = nullptr;
  int atlasGeneration_ = -1;
  float scrollRow_ = 0.0f;  // the grid row at the canvas's middle band
  bool scrolled_ = false;
  int scale_ = 1;  // whole-number enlargement where the canvas has room for four rows of cells
};

}  // namespace dungeon_app
