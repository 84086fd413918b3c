// dungeon-render LEVELFILE -o FILE.png [--scale N]
// dungeon-render --map [--save SAVEFILE] -o FILE.png [--scale N]
// dungeon-render --sheet [--catalogue FILE] -o FILE.png [--scale N]
// dungeon-render --curve VERIFYTABLE -o FILE.png [--scale N]
// Draws a level as the game shows it at its start, one cell 16 pixels (times the scale), or the whole level
// map as a save file shows it (a new game without one), into a PNG file.
// Exit status: 0 written, 1 the picture could not be drawn or written, 2 bad usage or a level that does not load.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "LevelPicture.h"
#include "MapPicture.h"
#include "SheetPicture.h"

namespace {

// Bounds ParseScale and is printed in the usage text, so both follow a change here.
constexpr int kMaxScale = 8;

// Returns the bad-usage status so callers can return the call itself; --help drops it and returns
// 0.
int Usage() {
  std::cerr << "usage: dungeon-render LEVELFILE -o FILE.png [--scale N]\n"
               "       dungeon-render --map [--save SAVEFILE] -o FILE.png [--scale N]\n"
               "       dungeon-render --sheet [--catalogue FILE] -o FILE.png [--scale N]\n"
               "       dungeon-render --curve VERIFYTABLE -o FILE.png [--scale N]\n"
               "  --map        the whole level map, as the save file shows it (a new game without --save)\n"
               "  --sheet      every level of the catalogue with its name and optimum, six to a row\n"
               "  --curve      optimum and states searched by catalogue position, from the table verify prints\n"
               "  --scale N    whole-number enlargement, 1 to " << kMaxScale << " (default 1)\n";
  return 2;
}

int BadArgument(const std::string& message) {
  std::cerr << "dungeon-render: " << message << "\n";
  return Usage();
}

// from_chars accepts no leading space or plus sign and stops at the first character that does not
// fit. "2x" therefore fails the end test, while an empty text or a number too large for int fails
// through ec.
std::optional<int> ParseScale(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxScale) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  // Holds the one positional argument: the level file, or the verify table under --curve.
  std::string level;
  std::string output;
  std::string save;
  bool wholeMap = false;
  bool sheet = false;
  bool curve = false;
  // Used by --sheet alone; --catalogue replaces it.
  std::string catalogue = std::string(SDL_DEFAULT_ASSETS_DIR) + "/levels/catalogue.json";
  int scale = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Acts as soon as it is reached, so an earlier bad argument has already ended the run with
    // status 2.
    if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    }
    // Only records the choice; nothing is drawn until all arguments are read, so options may come
    // in any order.
    if (arg == "--map" || arg == "--sheet" || arg == "--curve") {
      (arg == "--map" ? wholeMap : arg == "--sheet" ? sheet : curve) = true;
      continue;
    }
    if (arg == "-o" || arg == "--output" || arg == "--scale" || arg == "--save" || arg == "--catalogue") {
      if (i + 1 >= argc) return BadArgument(std::string(arg) + " needs a value");
      // Takes the next argument whatever it looks like: "-o --map" names a file "--map" and does
      // not choose the map.
      const std::string_view value = argv[++i];
      if (arg == "--scale") {
        const std::optional<int> s = ParseScale(value);
        if (!s) return BadArgument("--scale: expected a whole number from 1 to " + std::to_string(kMaxScale) +
                                   ", got '" + std::string(value) + "'");
        scale = *s;
      } else if (arg == "--save") {
        save = value;
      } else if (arg == "--catalogue") {
        catalogue = value;
      } else {
        output = value;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here; it is taken as a file name.
      return BadArgument("unknown option " + std::string(arg));
    } else if (level.empty()) {
      level = arg;
    } else {
      return BadArgument("more than one level file: " + std::string(arg));
    }
  }
  if (output.empty()) return BadArgument("no output file (-o FILE.png)");
  // Each flag counts as 0 or 1, so a sum above 1 means two modes were asked for. Repeating the
  // same flag is harmless.
  if (static_cast<int>(wholeMap) + static_cast<int>(sheet) + static_cast<int>(curve) > 1) {
    return BadArgument("--map, --sheet and --curve draw different pictures: choose one");
  }
  if (sheet || curve) {
    if (sheet && !level.empty()) return BadArgument("--sheet draws the catalogue, not a level file: " + level);
    if (curve && level.empty()) return BadArgument("--curve needs the table verify prints (a file)");
    const render_tool::ReviewPicture picture =
        sheet ? render_tool::DrawSheet(catalogue, SDL_DEFAULT_ASSETS_DIR, scale) : render_tool::DrawCurve(level, scale);
    // Problems are printed even when there is a picture. The status depends on the image alone, so
    // a sheet with one broken level is still written and returns 0.
    for (const std::string& p : picture.problems) std::cerr << "dungeon-render: " << p << "\n";
    if (picture.image.empty()) return 1;
    std::string error;
    if (!sdl::WritePng(output, picture.image, &error)) {
      std::cerr << "dungeon-render: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (wholeMap) {
    if (!level.empty()) return BadArgument("--map draws the map, not a level file: " + level);
    const render_tool::MapPicture map = render_tool::DrawMap(save, SDL_DEFAULT_ASSETS_DIR, scale);
    // Notes do not affect the status: a map drawn without names is still written and returns 0.
    for (const std::string& n : map.notes) std::cerr << "dungeon-render: " << n << "\n";
    for (const std::string& e : map.drawErrors) std::cerr << "dungeon-render: " << e << "\n";
    if (map.image.empty()) return 1;
    std::string error;
    if (!sdl::WritePng(output, map.image, &error)) {
      std::cerr << "dungeon-render: " << error << "\n";
      return 1;
    }
    return 0;
  }
  // The map branch has returned by now, so a save given here would have no use.
  if (!save.empty()) return BadArgument("--save belongs to --map");
  if (level.empty()) return BadArgument("no level file");

  // The macro has to be a string literal, since it is joined to "/sprites" at compile time.
  const render_tool::LevelPicture picture = render_tool::DrawLevel(level, SDL_DEFAULT_ASSETS_DIR "/sprites", scale);
  for (const std::string& e : picture.levelErrors) std::cerr << "dungeon-render: " << e << "\n";
  // Comes before the image test, so a level that does not load gives 2 and not 1. DrawLevel also
  // reports a picture too large for its scale as a level error, which therefore gives 2 as well.
  if (!picture.levelErrors.empty()) return 2;
  for (const std::string& e : picture.drawErrors) std::cerr << "dungeon-render: " << e << "\n";
  // Draw errors may come with a finished image, for instance when sprites are missing; the file is
  // then written and the status is 0.
  if (picture.image.empty()) return 1;
  std::string error;
  if (!sdl::WritePng(output, picture.image, &error)) {
    std::cerr << "dungeon-render: " << error << "\n";
    return 1;
  }
  return 0;
}
