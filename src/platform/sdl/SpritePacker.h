#pragma once
// Places rectangles in one atlas, row by row (shelves), tallest first. Pure, no SDL.
#include <vector>

#include "platform/sdl/ScreenLayout.h"

namespace sdl {

struct PackResult {
  std::vector<PixelRect> places;  // one per input size, same order
  PixelSize atlas;                // the atlas size actually used (0 by 0 for no input)
  bool ok = true;                 // false when something did not fit within the maximum
};

// One pixel of padding between neighbours keeps scaled draws from bleeding into each other.
PackResult PackShelves(const std::vector<PixelSize>& sizes, int maxWidth, int maxHeight, int padding = 1);

}  // namespace sdl
