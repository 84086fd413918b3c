#pragma once
// The game's main loop on the SDL2 front end: the engine steps at a fixed 60 Hz, drawing runs at the
// target frame rate (vsync off) and shows whatever the latest step left; --headless steps as fast as the
// processor allows and draws only for screenshots.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/CommandLine.h"

namespace dungeon_app {

// Returns the process exit code.
int RunFrontEnd(const sdl::CommandLine& options);

}  // namespace dungeon_app
