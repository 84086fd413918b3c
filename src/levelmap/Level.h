#pragma once
// One slot of the level catalogue, which is also one cell of the level map's grid.
#include <string>
#include <vector>

#include "core/LevelTypes.h"

// Bit flags; 0 means no side.
enum class ConnectionDirection : int { Up = 2, Down = 4, Left = 8, Right = 16 };
inline constexpr ConnectionDirection kConnectionSides[] = {ConnectionDirection::Up, ConnectionDirection::Down,
                                                           ConnectionDirection::Left, ConnectionDirection::Right};

inline constexpr int kLevelMapColumns = 6;

struct Level {
  bool occupy = false;
  std::string templateName;  // the level file of its dungeon; empty = none
  int originalIndex = 0;
  std::string levelName;
  int standardActions = 0;
  LevelType type = LevelType::Normal;
  std::vector<int> neighbor;
  bool hasBranchOut = false;
  int branchIndex = 0;
  int branchDirection = 0;  // ConnectionDirection flags
  std::vector<int> levelsRequire;
  int sourceDirection = 0;  // ConnectionDirection flags
  int crownsRequire = 0;
  bool isShow = false;
  bool isUnlock = false;
  bool hasGetClear = false;
  bool hasGetCrown = false;
  ExitDirection exitDirection = ExitDirection::None;

  // Field checks shown beside the fields while a designer edits them.
  static bool MustHasName(const std::string& str) { return !str.empty(); }
  static bool IsHasExitDirection(ExitDirection direction) { return direction != ExitDirection::None; }
  static bool IsMoreThanZero(int num) { return num > 0; }
};

inline int GridRow(int index) { return index / kLevelMapColumns; }
inline int GridColumn(int index) { return index % kLevelMapColumns; }
