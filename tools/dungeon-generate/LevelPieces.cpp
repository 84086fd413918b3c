/*
 * Lists the pieces of a level that can be left out, and writes the level back as text without one
 * of them. FindLevelPieces collects the cells of each piece, and LevelTextWithout blanks those
 * cells in a copy, so the caller's level stays unchanged. Walls, hero, goal and door are never
 * listed.
 */
#include "LevelPieces.h"

#include <algorithm>

std::string_view PieceName(char kind) {
  switch (kind) {
    case 'm': return "monster";
    case 'L': return "large monster";
    case 'B': return "block";
    case 'h': return "chair";
    case 'T': return "trap";
    case 'S': return "stairs";
    case 'w': return "sword";
    case 'a': return "bow";
    case 's': return "shield";
    case 'g': return "glove";
    case 'D': return "door";
    case 'G': return "goal";
    case '@': return "hero";
    case '#': return "wall";
  }
  return "object";
}

std::string LevelPiece::Describe() const {
  std::string text(PieceName(kind));
  text += " at ";
  // A large monster is named by its corner alone, while stairs name both ends, as in "stairs at
  // 1,2 and 5,6".
  const std::size_t shown = kind == 'L' ? 1 : cells.size();
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += " and ";
    text += std::to_string(cells[i].x) + "," + std::to_string(cells[i].y);
  }
  return text;
}

std::vector<LevelPiece> FindLevelPieces(const LevelFile& level) {
  std::vector<LevelPiece> pieces;
  LevelPiece stairs{'S', {}};
  for (int y = 0; y < level.Height(); ++y) {
    for (int x = 0; x < level.Width(); ++x) {
      const char c = level.Cell(x, y);
      switch (c) {
        case 'm': case 'B': case 'h': case 'T': case 'w': case 'a': case 's': case 'g':
          pieces.push_back(LevelPiece{c, {GridCell{x, y}}});
          break;
        case 'S': stairs.cells.push_back(GridCell{x, y}); break;
        default: break;
      }
    }
  }
  for (const GridCell& corner : level.largeMonsters) {
    // The stored corner is the one with the lowest x and y: 3,2 covers 3,2, 4,2, 3,3 and 4,3.
    pieces.push_back(LevelPiece{'L', {corner, {corner.x + 1, corner.y}, {corner.x, corner.y + 1}, {corner.x + 1, corner.y + 1}}});
  }
  // Both stairs form one piece, so they are left out together; any other number of stairs cells
  // gives no piece.
  if (stairs.cells.size() == 2) pieces.push_back(stairs);
  return pieces;
}

std::string LevelText(const LevelFile& level) {
  std::string text;
  for (const auto& [key, value] : level.header) text += key + ": " + value + "\n";
  text += "grid:\n";
  for (const std::string& row : level.rows) text += row + "\n";
  return text;
}

std::string LevelTextWithout(const LevelFile& level, const LevelPiece& piece) {
  LevelFile copy = level;
  for (const GridCell& c : piece.cells) {
    // Cells outside the grid are skipped, so a piece reaching over the edge cannot write past a
    // row.
    if (c.y >= 0 && c.y < copy.Height() && c.x >= 0 && c.x < copy.Width()) copy.rows[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = '.';
  }
  if (piece.kind == 'm') {
    copy.header.erase(std::remove_if(copy.header.begin(), copy.header.end(), [](const auto& kv) { return kv.first == "looks"; }),
                      copy.header.end());
  }
  return LevelText(copy);
}
