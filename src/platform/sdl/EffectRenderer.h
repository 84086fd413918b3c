#pragma once
// The two full-screen cover effects, drawn in black over whatever the target holds, from plain values.
// Edges are stepped like pixel art: each band of rows (or columns) gets one straight run of black.
#include <SDL.h>

#include <vector>

#include "platform/sdl/ScreenLayout.h"

namespace sdl {

class EffectRenderer {
 public:
  static constexpr int kWipeBand = 8;
  static constexpr int kIrisBand = 2;

  EffectRenderer(SDL_Renderer* renderer, PixelSize canvas);

  // fill 0 draws nothing, 1 covers the canvas. The covered part grows in the direction `degrees`
  // (0 = rightwards, 90 = upwards, 180 = leftwards), starting from the canvas's far side behind it.
  void DrawWipe(float fill, float degrees);
  // Black outside a circle around the centre (canvas pixels); its radius shrinks from reaching every
  // corner at fill 0 to nothing at fill 1.
  void DrawIris(float fill, int centreX, int centreY);

 private:
  // Nothing to draw, or the whole canvas to cover (drawn here): true when the fill leaves nothing else.
  bool DrawnWhole(float fill);
  void Flush();

  SDL_Renderer* renderer_;
  PixelSize canvas_;
  std::vector<SDL_Rect> rects_;  // this call's black runs, reused
};

}  // namespace sdl
