#pragma once
// The pieces of a level that a designer could leave out, and the level text without one of them. A piece
// is one monster, block, chair, trap, pickup or large monster, or the pair of stairs (one stair alone
// would break the level); walls, the door, the hero and the goal are the room itself.
#include <string>
#include <string_view>
#include <vector>

#include "play/LevelFile.h"

struct LevelPiece {
  char kind = '.';
  std::vector<GridCell> cells;  // every cell the piece covers (4 for a large monster, 2 for the stairs)
  // "monster at 4,2", "stairs at 2,3 and 7,4"
  std::string Describe() const;
};

std::vector<LevelPiece> FindLevelPieces(const LevelFile& level);

// The level's text with the piece's cells made floor; a `looks:` line is dropped when a monster goes,
// since it names the monsters in order.
std::string LevelTextWithout(const LevelFile& level, const LevelPiece& piece);

// The whole level as text again: its header lines in order, then the grid.
std::string LevelText(const LevelFile& level);

// What a legend character is called in reports.
std::string_view PieceName(char kind);
