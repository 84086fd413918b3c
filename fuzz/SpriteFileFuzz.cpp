// Sprite files: any text parses without crashing; every error names the file and a line of it; every
// frame kept is whole (its size within the limit and exactly one pixel per cell) and names a line.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "FuzzCheck.h"
#include "platform/sdl/SpriteText.h"

namespace {

constexpr std::string_view kSource = "fuzz.sprite";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const sdl::SpriteFile file = sdl::ParseSpriteText(text, kSource);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const std::string& e : file.errors) {
    FUZZ_CHECK(fuzz::StartsWith(e, std::string(kSource) + ":"), "an error names the file");
    const std::size_t line = std::strtoull(e.c_str() + kSource.size() + 1, nullptr, 10);
    FUZZ_CHECK(line >= 1 && line <= lines, "an error names a line of the file");
  }
  std::set<std::string> names;
  for (const sdl::SpriteImage& f : file.frames) {
    FUZZ_CHECK(!f.name.empty(), "a frame has a name");
    FUZZ_CHECK(names.insert(f.name).second, "a frame name is used once");
    FUZZ_CHECK(f.width >= 1 && f.height >= 1 && f.width <= sdl::kMaxSpriteSide && f.height <= sdl::kMaxSpriteSide,
               "a frame's size is within the limit");
    FUZZ_CHECK(f.rgba.size() == static_cast<std::size_t>(f.width) * f.height * 4, "one pixel per cell");
    FUZZ_CHECK(f.line >= 1 && static_cast<std::size_t>(f.line) <= lines, "a frame names its line");
  }
  return 0;
}
