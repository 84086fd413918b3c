/*
 * Draws a room in a fixed order: size, goal and exit, inner walls, door, hero, then the wanted
 * objects. Each step draws from the same generator, so adding, dropping or reordering a draw
 * changes the room that a seed gives. Nothing here tests whether the room can be solved.
 */
#include "RoomProposal.h"

#include <random>
#include <vector>

namespace {

struct Cell {
  int x, y;
};

}  // namespace

std::string ProposeRoom(const RoomWish& wish, std::uint64_t seed, const std::string& name) {
  std::mt19937_64 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi < lo ? lo : hi)(rng); };
  // The 2 is the outer wall on both sides: 7 inner cells make a row of 9.
  const int w = pick(wish.minWidth, wish.maxWidth) + 2;
  const int h = pick(wish.minHeight, wish.maxHeight) + 2;
  std::vector<std::string> g(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '#'));
  for (int y = 1; y < h - 1; ++y) {
    for (int x = 1; x < w - 1; ++x) g[y][x] = '.';
  }
  // The goal in the outer wall, and the cell inside it kept free.
  const int side = pick(0, 3);  // up, down, left, right
  Cell goal{}, inside{};
  const char* exit = "UpLeft";
  const bool first = pick(0, 1) == 0;
  if (side < 2) {
    goal.x = pick(1, w - 2);
    goal.y = side == 0 ? 0 : h - 1;
    inside = {goal.x, side == 0 ? 1 : h - 2};
    exit = side == 0 ? (first ? "UpLeft" : "UpRight") : (first ? "DownLeft" : "DownRight");
  } else {
    goal.y = pick(1, h - 2);
    goal.x = side == 2 ? 0 : w - 1;
    inside = {side == 2 ? 1 : w - 2, goal.y};
    exit = side == 2 ? (first ? "LeftUp" : "LeftDown") : (first ? "RightUp" : "RightDown");
  }
  g[goal.y][goal.x] = 'G';
  std::bernoulli_distribution wall(wish.walls);
  for (int y = 1; y < h - 1; ++y) {
    for (int x = 1; x < w - 1; ++x) {
      if ((x != inside.x || y != inside.y) && wall(rng)) g[y][x] = '#';
    }
  }
  bool monsters = false;
  for (char c : wish.objects) monsters = monsters || c == 'm' || c == 'L';
  if (monsters) g[inside.y][inside.x] = 'D';
  // Without monsters the cell inside the goal is plain floor, so this mark is what keeps objects
  // from blocking the way in.
  std::vector<char> kept(static_cast<std::size_t>(w * h), 0);
  kept[static_cast<std::size_t>(inside.y * w + inside.x)] = 1;

  auto free = [&](int x, int y) { return x > 0 && y > 0 && x < w - 1 && y < h - 1 && g[y][x] == '.' && !kept[y * w + x]; };
  auto place = [&](char c) {
    // Cells are drawn blindly, so a crowded room can run out of tries while a free cell is left;
    // the whole proposal is then given up.
    for (int tries = 0; tries < 200; ++tries) {
      const int x = pick(1, w - 2);
      const int y = pick(1, h - 2);
      if (c == 'L') {
        if (free(x, y) && free(x + 1, y) && free(x, y + 1) && free(x + 1, y + 1)) {
          g[y][x] = g[y][x + 1] = g[y + 1][x] = g[y + 1][x + 1] = 'L';
          return true;
        }
      } else if (free(x, y)) {
        g[y][x] = c;
        return true;
      }
    }
    return false;
  };
  std::string objects = "@" + wish.objects;
  for (char c : objects) {
    if (!place(c)) return {};
    // The loop has placed the first stair; this one is its partner.
    if (c == 'S' && !place('S')) return {};
  }
  std::string text = "name: " + name + "\nexit: " + exit + "\ngrid:\n";
  for (const std::string& row : g) text += row + "\n";
  return text;
}
