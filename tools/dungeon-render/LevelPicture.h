#pragma once
// One level drawn whole with the game's sprites: built in a headless session, seen by a camera that fits
// the grid exactly (16 pixels a cell, times a whole scale) and drawn offscreen.
#include <string>
#include <vector>

#include "platform/sdl/Image.h"

namespace render_tool {

struct LevelPicture {
  sdl::Image image;
  // The level's own problems ("FILE:LINE:COLUMN: message"); no picture when there are any.
  std::vector<std::string> levelErrors;
  // Drawing problems: no canvas, sprite files that did not load. Only a missing canvas leaves no picture.
  std::vector<std::string> drawErrors;
};

// The largest side, in pixels, a picture may have.
constexpr int kMaxPictureSide = 16384;

LevelPicture DrawLevel(const std::string& levelPath, const std::string& spriteDir, int scale);

}  // namespace render_tool
