#pragma once
// A new player's whole game as an input script for the real game: the player presses only what a
// keyboard player would (any key on the cover, Select through the dialogues, arrows and Select on the
// level map, the equipment keys and arrows in a level, Select on the cleared screen) and wins every
// level it can reach, in grid order, each with its solver's solution. The script is recorded from the
// game's own main scene played at 60 frames a second with the same seed the game uses with a script,
// and each press waits until the screen has rested, so the real game replays it press for press.
#include <ostream>
#include <string>
#include <vector>

#include "levelmap/LevelMapScriptableObject.h"

struct PlayerScriptOptions {
  std::string cataloguePath;  // its folder holds the level files
  std::string layoutPath;     // the level map's layout; empty: the plain grid
  // Non-empty: a screenshot line, PREFIX-NNN-NAME.png, each time the map rests after a won level.
  std::string screenshotPrefix;
  int maxFrames = 600000;
};

struct PlayerScriptResult {
  std::string script;
  int levels = 0;  // occupied slots
  int won = 0;
  long long frames = 0;
  std::vector<std::string> wonNames;  // in the order they were won
  std::vector<std::string> problems;  // why the player stopped short
};

// Solves every level first (in this process), then plays the main scene; nothing else may play meanwhile.
PlayerScriptResult MakePlayerScript(const LevelMapScriptableObject& catalogue, const PlayerScriptOptions& options);

// Writes the script to `script` and a summary to `out`; kExitPassed when every level was won.
int RunPlayerScript(const LevelMapScriptableObject& catalogue, const PlayerScriptOptions& options, std::ostream& script,
                    std::ostream& out, std::ostream& err);
