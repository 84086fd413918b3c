/*
 * Turns the argument strings into a CommandLineResult in one left-to-right pass, filling the
 * options and collecting a message for each problem. An error does not stop the pass, so a single
 * run can report several mistakes. Rules that tie two options together are checked after the loop,
 * which lets those options come in either order.
 */
#include "platform/sdl/CommandLine.h"

#include <charconv>

namespace sdl {
namespace {

// Accepts the string only if from_chars consumes all of it: "12" gives 12, while "12x", " 12",
// "+12" and an empty string give nullopt. A number too big for long long sets ec, and a negative
// one is refused by the last test.
std::optional<long long> ParseCount(const std::string& s) {
  long long v = 0;
  const auto* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc{} || p != end || v < 0) return std::nullopt;
  return v;
}

}  // namespace

// Splits at the first x of either case, so "1280x720" gives 1280 and 720. "1x2x3" fails because
// ParseCount will not take "2x3", and "x720" fails on its empty width.
std::optional<PixelSize> ParseWindowSize(const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  const auto w = ParseCount(text.substr(0, x));
  const auto h = ParseCount(text.substr(x + 1));
  // The range is checked while the values are still long long, so the casts to int below cannot
  // lose anything.
  if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return std::nullopt;
  return PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult r;
  CommandLine& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it again as an option. The next argument
    // is taken as it stands, even if it starts with dashes.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        r.errors.push_back(a + ": needs a value");
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--check-sprites") {
      o.checkSprites = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullScreen = true;
    } else if (a == "--whole-pixels") {
      o.wholePixels = true;
    } else if (a == "--screenshot") {
      if (const auto* v = value()) o.screenshotFile = *v;
    } else if (a == "--at-frame" || a == "--frames") {
      if (const auto* v = value()) {
        // A bad number leaves n empty and is still stored, clearing a value given earlier for the
        // same option.
        const auto n = ParseCount(*v);
        if (!n) r.errors.push_back(a + " " + *v + ": expected a whole number of frames");
        (a == "--at-frame" ? o.screenshotFrame : o.maxFrames) = n;
      }
    } else if (a == "--save-dir") {
      if (const auto* v = value()) o.saveDir = *v;
    } else if (a == "--windowed") {
      if (const auto* v = value()) {
        o.windowed = ParseWindowSize(*v);
        if (!o.windowed) r.errors.push_back("--windowed " + *v + ": expected WIDTHxHEIGHT, e.g. 1280x720");
      }
    } else if (a == "--input-script") {
      if (const auto* v = value()) o.inputScript = *v;
    } else if (a == "--level") {
      if (const auto* v = value()) o.level = *v;
    } else if (a == "--turn-loop") {
      if (const auto* v = value()) o.turnLoop = *v;
    } else if (a == "--renderer") {
      if (const auto* v = value()) {
        // The match is case-sensitive, and a refused name leaves the renderer as it was.
        if (*v == "auto" || *v == "software" || *v == "accelerated") {
          o.renderer = *v;
        } else {
          r.errors.push_back("--renderer " + *v + ": expected auto, software or accelerated");
        }
      }
    } else {
      r.errors.push_back(a + ": unknown option (see --help)");
    }
  }
  if (!o.screenshotFile.empty() && !o.screenshotFrame) o.screenshotFrame = 0;
  // Tests whether a frame was given, not its value, so "--at-frame 0" without a file is reported
  // too.
  if (o.screenshotFrame && o.screenshotFile.empty()) r.errors.push_back("--at-frame: needs --screenshot FILE");
  if (!o.turnLoop.empty() && o.level.empty()) r.errors.push_back("--turn-loop: needs --level FILE");
  return r;
}

// Kept by hand apart from the parser's branches: a new option needs both.
const char* CommandLineHelp() {
  return "usage: dungeon [options]\n"
         "  --screenshot FILE --at-frame N   write a PNG of the screen after frame N, then quit\n"
         "  --save-dir DIR                   folder of the save file\n"
         "  --windowed WxH                   window size in pixels\n"
         "  --fullscreen                     use the whole screen\n"
         "  --whole-pixels                   show the picture only at whole-number scales\n"
         "  --headless                       no window, no sound; run frames as fast as possible\n"
         "  --input-script FILE              feed input from a script of 'FRAME VERB ...' lines\n"
         "  --level FILE                     play one level file straight away\n"
         "  --turn-loop FILE                 the turn loop's flow for --level (default: the shipped one)\n"
         "  --check-sprites                  list sprites the dungeon uses that are missing\n"
         "  --frames N                       quit after N frames\n"
         "  --renderer auto|software|accelerated\n";
}

}  // namespace sdl
