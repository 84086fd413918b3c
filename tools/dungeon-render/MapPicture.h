#pragma once
// The whole level map as a save file shows it: the game's main scene built headless on a copy of the
// save, its map revealed, and every row drawn through the map's own picture onto one tall canvas.
#include <string>
#include <vector>

#include "platform/sdl/Image.h"

namespace render_tool {

struct MapPicture {
  sdl::Image image;
  // The save's or the map data's problems; the picture is still drawn from what loaded.
  std::vector<std::string> notes;
  // No canvas or no sprites: no picture.
  std::vector<std::string> drawErrors;
};

// savePath empty: a new game.
MapPicture DrawMap(const std::string& savePath, const std::string& assetsDir, int scale);

}  // namespace render_tool
