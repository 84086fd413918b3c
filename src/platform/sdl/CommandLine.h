#pragma once
// The game's command-line options. Pure, no SDL.
//   --screenshot FILE --at-frame N   write a PNG of what the player sees after simulation frame N, then quit
//   --save-dir DIR                   where the save file lives
//   --windowed WxH                   a window of that size instead of the default
//   --fullscreen                     the whole screen
//   --whole-pixels                   only whole-number scales of the picture (wider black bars)
//   --headless                       no window and no sound device; frames run as fast as the processor allows
//   --input-script FILE              input from a script of "FRAME VERB ..." lines
//   --level FILE                     play this level file straight away (no cover, no map)
//   --turn-loop FILE                 the turn loop's flow file for --level (default: the shipped one)
//   --check-sprites                  list the sprites the dungeon's objects use but the sprite files lack
//   --frames N                       quit after N simulation frames
//   --renderer auto|software|accelerated
//   --help
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/ScreenLayout.h"

namespace sdl {

struct CommandLine {
  std::string screenshotFile;
  std::optional<long long> screenshotFrame;
  std::string saveDir;
  std::optional<PixelSize> windowed;
  bool fullScreen = false;
  bool wholePixels = false;
  bool headless = false;
  std::string inputScript;
  std::string level;
  std::string turnLoop;
  std::optional<long long> maxFrames;
  std::string renderer = "auto";
  bool help = false;
  bool checkSprites = false;
};

struct CommandLineResult {
  CommandLine options;
  std::vector<std::string> errors;  // each names the offending argument
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::optional<PixelSize> ParseWindowSize(const std::string& text);
const char* CommandLineHelp();

}  // namespace sdl
