#pragma once
// The travel proof: a new player, with the game's own progression and the map's own selection rules,
// wins every level it can select (each in its standard count, so crowns and the secret milestones come
// as they would), until no unwon selectable level is left. Every occupied level must have been won,
// and a restart from the save file must show the map as the session left it.
#include <ostream>
#include <string>
#include <vector>

#include "levelmap/LevelMapScriptableObject.h"

struct TravelResult {
  int levels = 0;  // occupied slots
  int won = 0;
  int crowns = 0;
  std::vector<int> wonSlots;         // in the order they were won
  std::vector<std::string> problems;  // `travel: level "5" (slot 11) cannot be reached: ...`
  std::vector<std::string> log;       // what the save store logged
};

// Runs on the calling thread: the game's callbacks are per thread, so nothing else may play on it meanwhile.
TravelResult Travel(const LevelMapScriptableObject& catalogue);

// Prints the problems and "Travel Test: Passed, the player won N of N levels (C crowns)" (or Failed)
// to `out`; kExitPassed or kExitFailed.
int RunTravel(const LevelMapScriptableObject& catalogue, std::ostream& out, std::ostream& err);
