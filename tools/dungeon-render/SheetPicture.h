#pragma once
// Review pictures of the whole catalogue: a contact sheet of every level (drawn with the game's
// sprites, under its name and standard count, which verify proves to be its optimum), and the
// difficulty curve (optimum and states searched by catalogue position, read from verify's table).
#include <string>
#include <vector>

#include "platform/sdl/Image.h"

namespace render_tool {

struct ReviewPicture {
  sdl::Image image;
  std::vector<std::string> problems;  // levels that did not draw, lines that did not read
};

// Levels in grid order, six to a row as on the map.
ReviewPicture DrawSheet(const std::string& cataloguePath, const std::string& assetsDir, int scale);

// `verifyTable`: the table `dungeon-catalogue verify` prints ("level optimum standard states time").
ReviewPicture DrawCurve(const std::string& verifyTable, int scale);

}  // namespace render_tool
