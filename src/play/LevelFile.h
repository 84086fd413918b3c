#pragma once
// The text form of one level: `key: value` header lines, then `grid:` and one line per row, top row
// first. The cell in column x, row y stands at (x, -y) relative to the level's root.
//
//   name: 7
//   exit: RightUp
//   grid:
//   #########
//   #@..m...#
//   #########
//
// Header keys: `name`, `exit` (an ExitDirection name), `type` (a LevelType name), `looks` (a look name
// for each monster 'm' in reading order, separated by spaces or commas: see MonsterLooks); other keys
// are kept as they are. Lines starting with ';' are comments. Legend: see IsLevelLegendChar.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/LevelTypes.h"
#include "platform/engine/Math.h"

struct LevelFileError {
  std::string file;
  int line = 0;    // 1-based; 0 when the file could not be read at all
  int column = 0;  // 1-based
  std::string message;
  // "FILE:LINE:COLUMN: MESSAGE" ("FILE: MESSAGE" when line is 0)
  std::string ToString() const;
};

struct GridCell {
  int x = 0;
  int y = 0;
  bool operator==(const GridCell&) const = default;
};

struct LevelFile {
  std::string sourceName;
  std::string name;
  ExitDirection exit = ExitDirection::None;
  LevelType type = LevelType::Normal;
  // Every header line in file order, known keys included.
  std::vector<std::pair<std::string, std::string>> header;
  std::vector<std::string> rows;
  // Top-left cells of the 2 by 2 large monsters, in reading order.
  std::vector<GridCell> largeMonsters;
  // The looks the `looks:` line gives the monsters 'm', one each in reading order (MonsterLooks
  // numbers); empty when the file names none.
  std::vector<int> monsterLooks;

  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int Height() const { return static_cast<int>(rows.size()); }
  // '#' outside the grid.
  char Cell(int x, int y) const;
  static engine::Vec2 CellPosition(int x, int y) { return {static_cast<float>(x), static_cast<float>(-y)}; }
};

struct LevelFileResult {
  LevelFile level;  // meaningful only when ok()
  std::vector<LevelFileError> errors;
  bool ok() const { return errors.empty(); }
};

// '#' wall, '.' floor, '@' hero start, 'G' goal, 'm' monster, 'L' large monster, 'D' door, 'T' trap,
// 'S' stairs, 'B' block, 'h' chair, 'w' sword, 'a' bow with its arrow, 's' shield, 'g' glove.
bool IsLevelLegendChar(char c);

LevelFileResult ParseLevelFile(std::string_view text, std::string sourceName);
LevelFileResult LoadLevelFile(const std::string& path);
