#pragma once
// Text pixel art: the parser of one sprite file. Pure, no SDL.
//
// A file holds palettes and named frames; one world unit is 16 pixels, so a floor tile is 16 by 16.
//   ; a comment (a line whose first non-blank character is ';')
//   palette
//     . transparent            one pixel character, then RRGGBB, RRGGBBAA or "transparent"
//     # 20242e
//   end
//   frame Wall                 rows of pixel characters, all of one width, up to 256 by 256
//     ################
//     ...
//   end
//   frame Hero_Left from Hero_Right mirror      a copy of an earlier frame of this file,
//                                               with any of: mirror, flip, rot90, rot180, rot270
// Palettes add up through the file. A broken frame is left out and reported; the rest still loads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

struct SpriteImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height pixels, 4 bytes each, rows top to bottom
  int line = 0;                    // where the frame starts in its file
  std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

struct SpriteFile {
  std::vector<SpriteImage> frames;
  std::vector<std::string> errors;  // "FILE:LINE: message" or "FILE:LINE:COLUMN: message"
};

inline constexpr int kMaxSpriteSide = 256;

SpriteFile ParseSpriteText(std::string_view text, std::string_view fileName);

}  // namespace sdl
