#pragma once
// What the picture tests share: the window shapes the screens are drawn at, an offscreen canvas with the
// game's sprites and font, a frame drawn with the lines of text it put down, and box arithmetic for the
// layout checks.
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/Display.h"
#include "platform/sdl/Image.h"
#include "platform/sdl/ScreenLayout.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace picture_test {

struct Window {
  const char* name;
  sdl::PixelSize size;
};
void PrintTo(const Window& w, std::ostream* os);
// Two windows of the reference's shape, a wider one and two upright ones.
extern const Window kFiveWindows[5];
// A test name for the window: "w1920_1080".
std::string TestNameOf(const Window& w);

// An empty folder under the system's temporary one, its name made of `prefix` and the process id.
std::filesystem::path FreshFolder(const std::string& prefix);

// An offscreen display with the game's sprite atlas and its font. The caller keeps the SDL context alive
// for as long as this lives.
struct OffscreenCanvas {
  std::unique_ptr<sdl::Display> display;
  sdl::SpriteLibrary sprites;
  sdl::TextRenderer text;
  // False with a message when the display, the atlas or the font cannot be made.
  bool Open(const sdl::DisplayOptions& options, std::string* error);
};

// Draws one frame through `draw` into the canvas, noting each line of text into `drawn` (cleared first),
// and returns the picture.
sdl::Image DrawRecorded(OffscreenCanvas& canvas, std::vector<sdl::DrawnText>& drawn, const std::function<void()>& draw);
// With the environment variable `folderVariable` set, writes the picture into that folder as `fileName`
// (a failure to write is a test failure).
void WriteIfAsked(const char* folderVariable, const std::string& fileName, const sdl::Image& image);

bool Overlap(const sdl::PixelRect& a, const sdl::PixelRect& b);
// Inside, give or take `slack` pixels either way.
bool Inside(const sdl::PixelRect& inner, const sdl::PixelRect& outer, int slack = 0);
std::string Describe(const sdl::PixelRect& r);
std::string Describe(const sdl::DrawnText& t);

}  // namespace picture_test
