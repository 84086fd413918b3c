#pragma once
// The player's progress over the whole catalogue: the per-level flags and best counts as the save
// keeps them (indexed by a level's originalIndex), and the totals worked out from them. A value of
// its own so the counting rules can be checked without a scene; GameManager holds the one in play.
#include <string>
#include <vector>

#include "core/LevelTypes.h"

struct Level;

struct PlayerProgress {
  std::vector<bool> playerLevelShowData;
  std::vector<bool> playerLevelUnlockData;
  std::vector<bool> playerLevelClearData;
  std::vector<bool> playerLevelHasCrownData;
  std::vector<int> playerLevelBestActionsData;

  int clearCounts = 0;
  int crownCounts = 0;
  int generalClearCounts = 0;
  int secretClearCounts = 0;
  bool wasClearedLastLevel = false;
  bool hasDiscoverSecretLevel = false;
  int actionsMoreThanStandardCounts = 0;
  int actionsEqualToStandardCounts = 0;
  int actionsLessThanStandardCounts = 0;
  int totalScoreRelativeToStandard = 0;

  // Short arrays read as false / 0 beyond their end, as the save store gives them.
  static bool At(const std::vector<bool>& flags, int originalIndex);
  bool IsShown(int originalIndex) const { return At(playerLevelShowData, originalIndex); }
  bool IsUnlocked(int originalIndex) const { return At(playerLevelUnlockData, originalIndex); }
  bool IsCleared(int originalIndex) const { return At(playerLevelClearData, originalIndex); }
  bool HasCrown(int originalIndex) const { return At(playerLevelHasCrownData, originalIndex); }
  int BestActions(int originalIndex) const;

  // Takes the saved arrays. Saves written before unlocked neighbours were also shown get them shown:
  // an unlocked level is always on the map.
  void Load(std::vector<bool> show, std::vector<bool> unlock, std::vector<bool> clear, std::vector<bool> crown,
            std::vector<int> best);

  // A first clear of the level sets its flag and counts it by its type; false if it was cleared before.
  bool MarkCleared(int originalIndex, LevelType type);
  // A first crown; false if the level had it.
  bool MarkCrown(int originalIndex);
  void SetBestActions(int originalIndex, int actions);

  // Every total from the flags and the catalogue (slots that are not occupied do not count).
  void Recount(const std::vector<Level>& levels);
  // The cleared levels' best counts against their standards.
  void CompareWithStandard(const std::vector<Level>& levels);

  // The secret level a crown total opens ("S1" at 10 ... "S15" at 130), "" below 10.
  static std::string SecretLevelNameForCrowns(int crowns);

 private:
  void CountClear(LevelType type);
};
