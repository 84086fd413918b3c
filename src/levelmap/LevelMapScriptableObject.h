#pragma once
// The level catalogue: the ordered template list, the standard actions text and the grid of Level records,
// with the designers' validation tests and rebuild operations.
#include <stdexcept>
#include <string>
#include <vector>

#include "levelmap/Level.h"

// The ordered list of all level templates; a level's originalIndex is its template's position here.
struct Levels {
  std::vector<std::string> list;
};

// Raised by an authoring operation that meets an index outside the list or a malformed standard count.
class CatalogueIndexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LevelMapScriptableObject {
 public:
  Levels originalLevels;
  std::string levelStandardActionsTextAsset;
  std::vector<Level> list;
  int insertIndex = 0;

  std::string templateDuplicateTest = "Template Duplicate Test:";
  std::string levelOriginalIndexDuplicateTest = "Level Original Index Duplicate Test:";
  std::string levelNameDuplicateTest = "Level Name Duplicate Test:";
  std::string branchOutTest = "Branch Out Test:";
  std::string levelsRequireTest = "Levels Require Test:";
  std::string exitDirectionTest = "Exit Direction Test:";
  std::string levelTypeCounts = "Level type counts:";

  void AddNewLevel();
  void CheckDuplicateTemplate();
  void CheckDuplicateLevelOriginalIndex();
  void CheckDuplicateLevelName();
  void CheckBranchOut();
  void CheckLevelsRequire();
  void CheckExitDirection();
  void CalcLevelTypeCounts();
  void UpdateOriginalIndex();
  void SetupLevelStandardActions();
  void UpdateAllNeighborLists();
  void ClearNotOccupiedIndexData();

  // The standard actions text split at commas and parsed; throws CatalogueIndexError naming the bad entry.
  static int ParseStandardActionsEntry(const std::string& text, int entryIndex);

 private:
  const Level& At(int index, const char* what) const;
};
