/*
 * Opens an offscreen display with the sprite atlas and font, draws a frame on it while recording
 * the lines of text, and returns the captured picture. OffscreenCanvas::Open must have succeeded
 * before DrawRecorded, which uses the display without checking it. The recorded boxes can then go
 * to Overlap and Inside, and the picture to WriteIfAsked.
 */
#include "PictureTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace picture_test {

// GoogleTest finds this by argument-dependent lookup, so a parameterized test shows the window's
// name instead of its raw bytes.
void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

const Window kFiveWindows[5] = {{"1920x1080", {1920, 1080}}, {"1280x720", {1280, 720}}, {"2560x1080", {2560, 1080}},
                                {"1080x1920", {1080, 1920}}, {"720x1280", {720, 1280}}};

std::string TestNameOf(const Window& w) {
  std::string n = w.name;
  // GoogleTest parameter names take only letters, digits and underscores.
  std::replace(n.begin(), n.end(), 'x', '_');
  return "w" + n;
}

std::filesystem::path FreshFolder(const std::string& prefix) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

bool OffscreenCanvas::Open(const sdl::DisplayOptions& options, std::string* error) {
  display = sdl::Display::Create(options, error);
  if (!display) return false;
  // The display comes first because the atlas and the font both need its renderer.
  sprites.LoadDirectory(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
  if (!sprites.BuildTexture(display->renderer())) {
    *error = "the sprite atlas cannot be built";
    return false;
  }
  return text.Open(SDL_DEFAULT_FONT_PATH, display->renderer(), error);
}

sdl::Image DrawRecorded(OffscreenCanvas& canvas, std::vector<sdl::DrawnText>& drawn, const std::function<void()>& draw) {
  drawn.clear();
  canvas.text.RecordDrawnTexts(&drawn);
  canvas.display->BindCanvas();
  draw();
  // Stops the recording, so later drawing does not write through a pointer to the caller's vector.
  canvas.text.RecordDrawnTexts(nullptr);
  return canvas.display->CaptureCanvas();
}

void WriteIfAsked(const char* folderVariable, const std::string& fileName, const sdl::Image& image) {
  const char* dir = std::getenv(folderVariable);
  if (!dir) return;
  std::string error;
  EXPECT_TRUE(sdl::WritePng(std::string(dir) + "/" + fileName, image, &error)) << error;
}

bool Overlap(const sdl::PixelRect& a, const sdl::PixelRect& b) {
  // Strict comparison: boxes that only touch do not overlap. With x 0, width 10 against x 10, the
  // test is 10 > 10.
  return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
         std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

bool Inside(const sdl::PixelRect& inner, const sdl::PixelRect& outer, int slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack && inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string Describe(const sdl::PixelRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " size " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

std::string Describe(const sdl::DrawnText& t) { return "\"" + t.text + "\" at " + Describe(t.box); }

}  // namespace picture_test
