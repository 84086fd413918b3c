/*
 * Keeps per-level flags and the totals derived from them. Load only replaces the arrays, so
 * Recount has to follow before the totals match them. During play MarkCleared and MarkCrown raise
 * their counters step by step, while the comparison with the standards changes only when
 * CompareWithStandard runs again. Reads go through a range check, so an index outside an array
 * gives false or 0.
 */
#include "play/PlayerProgress.h"

#include <algorithm>

#include "levelmap/Level.h"

namespace {

struct Milestone {
  int crowns;
  const char* name;
};
// Must stay in descending order, since the lookup returns the first entry that the crown total
// reaches.
constexpr Milestone kSecretMilestones[] = {{130, "S15"}, {125, "S14"}, {120, "S13"}, {110, "S12"}, {100, "S11"},
                                           {90, "S10"},  {80, "S9"},   {70, "S8"},   {60, "S7"},   {50, "S6"},
                                           {40, "S5"},   {30, "S4"},   {20, "S3"},   {15, "S2"},   {10, "S1"}};

// The negative test comes before the cast, which would turn -1 into a huge unsigned value.
bool InRange(std::size_t size, int i) { return i >= 0 && static_cast<std::size_t>(i) < size; }

}  // namespace

bool PlayerProgress::At(const std::vector<bool>& flags, int originalIndex) {
  return InRange(flags.size(), originalIndex) && flags[static_cast<std::size_t>(originalIndex)];
}

int PlayerProgress::BestActions(int originalIndex) const {
  return InRange(playerLevelBestActionsData.size(), originalIndex)
             ? playerLevelBestActionsData[static_cast<std::size_t>(originalIndex)]
             : 0;
}

void PlayerProgress::Load(std::vector<bool> show, std::vector<bool> unlock, std::vector<bool> clear,
                          std::vector<bool> crown, std::vector<int> best) {
  playerLevelShowData = std::move(show);
  playerLevelUnlockData = std::move(unlock);
  playerLevelClearData = std::move(clear);
  playerLevelHasCrownData = std::move(crown);
  playerLevelBestActionsData = std::move(best);
  // Stops at the shorter array, as the saved arrays may differ in length.
  for (std::size_t i = 0; i < playerLevelShowData.size() && i < playerLevelUnlockData.size(); ++i) {
    if (playerLevelUnlockData[i]) playerLevelShowData[i] = true;
  }
}

// A final level also counts as a general clear, so general and secret clears together cover all
// three types.
void PlayerProgress::CountClear(LevelType type) {
  switch (type) {
    case LevelType::Final:
      wasClearedLastLevel = true;
      ++generalClearCounts;
      break;
    case LevelType::Secret: ++secretClearCounts; break;
    case LevelType::Normal: ++generalClearCounts; break;
  }
}

bool PlayerProgress::MarkCleared(int originalIndex, LevelType type) {
  if (IsCleared(originalIndex)) return false;
  ++clearCounts;
  CountClear(type);
  if (InRange(playerLevelClearData.size(), originalIndex)) playerLevelClearData[static_cast<std::size_t>(originalIndex)] = true;
  return true;
}

bool PlayerProgress::MarkCrown(int originalIndex) {
  if (HasCrown(originalIndex)) return false;
  ++crownCounts;
  if (InRange(playerLevelHasCrownData.size(), originalIndex)) {
    playerLevelHasCrownData[static_cast<std::size_t>(originalIndex)] = true;
  }
  return true;
}

// Overwrites without comparing, so the caller decides whether the new count is better.
void PlayerProgress::SetBestActions(int originalIndex, int actions) {
  if (InRange(playerLevelBestActionsData.size(), originalIndex)) {
    playerLevelBestActionsData[static_cast<std::size_t>(originalIndex)] = actions;
  }
}

void PlayerProgress::Recount(const std::vector<Level>& levels) {
  clearCounts = static_cast<int>(std::count(playerLevelClearData.begin(), playerLevelClearData.end(), true));
  crownCounts = static_cast<int>(std::count(playerLevelHasCrownData.begin(), playerLevelHasCrownData.end(), true));
  // CountClear only adds and only ever sets the last-level flag, so these must be reset first or a
  // second Recount would count twice.
  generalClearCounts = secretClearCounts = 0;
  wasClearedLastLevel = false;
  hasDiscoverSecretLevel = false;
  for (const Level& l : levels) {
    if (!l.occupy) continue;
    if (l.type == LevelType::Secret && IsShown(l.originalIndex)) hasDiscoverSecretLevel = true;
    if (IsCleared(l.originalIndex)) CountClear(l.type);
  }
  CompareWithStandard(levels);
}

void PlayerProgress::CompareWithStandard(const std::vector<Level>& levels) {
  actionsMoreThanStandardCounts = actionsEqualToStandardCounts = actionsLessThanStandardCounts = 0;
  totalScoreRelativeToStandard = 0;
  for (const Level& l : levels) {
    if (!l.occupy || !IsCleared(l.originalIndex)) continue;
    // Positive means more actions than the standard: a best of 12 against 10 adds 2 to the total
    // score and one to the "more" count.
    const int d = BestActions(l.originalIndex) - l.standardActions;
    totalScoreRelativeToStandard += d;
    if (d >= 1) {
      ++actionsMoreThanStandardCounts;
    } else if (d < 0) {
      ++actionsLessThanStandardCounts;
    } else {
      ++actionsEqualToStandardCounts;
    }
  }
}

// 27 crowns fail the entry for 30 and match the one for 20, giving "S3".
std::string PlayerProgress::SecretLevelNameForCrowns(int crowns) {
  for (const Milestone& m : kSecretMilestones) {
    if (crowns >= m.crowns) return m.name;
  }
  return {};
}
