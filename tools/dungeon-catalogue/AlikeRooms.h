#pragma once
// No two rooms of the catalogue alike under the eight turns and mirrorings, by the generator's measure of
// likeness. Only the grids are read; a template that does not load is check-files' business and is skipped.
#include <filesystem>
#include <string>
#include <vector>

#include "levelmap/LevelMapScriptableObject.h"

struct AlikeRoomsCheck {
  // One line per pair above the bound, occupied slots in grid order:
  // `likeness check: levels "4" and "44" are alike in 90 % of their cells (at most 75 %)`
  std::vector<std::string> breaches;
  // `Room Likeness Test: Passed, closest: levels "4" and "44" in 57 % of their cells (at most 75 %)`
  std::string result;
  bool passed() const { return breaches.empty(); }
};

AlikeRoomsCheck CheckAlikeRooms(const LevelMapScriptableObject& catalogue, const std::filesystem::path& folder,
                                double maxLikeness);
