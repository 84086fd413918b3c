// The game's executable: options, then the front end's main loop.
#include <cstdio>
#include <string>
#include <vector>

#include "FrontEnd.h"
#include "SpriteCheck.h"
#include "platform/sdl/CommandLine.h"

int main(int argc, char** argv) {
  // The program name is dropped, so the parser sees only the arguments.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const sdl::CommandLineResult parsed = sdl::ParseCommandLine(args);
  for (const auto& e : parsed.errors) std::fprintf(stderr, "dungeon: %s\n", e.c_str());
  // Every parse error is printed before the help text, and exit code 2 keeps bad usage apart from
  // a failed sprite check, which returns 1.
  if (!parsed.errors.empty()) {
    std::fputs(sdl::CommandLineHelp(), stderr);
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(sdl::CommandLineHelp(), stdout);
    return 0;
  }
  // Returns before the front end is started.
  if (parsed.options.checkSprites) return dungeon_app::CheckDungeonSprites(std::string(SDL_DEFAULT_ASSETS_DIR) + "/sprites");
  return dungeon_app::RunFrontEnd(parsed.options);
}
