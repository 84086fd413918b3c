/*
 * Compares rooms through the images of a grid: four quarter turns, each with its mirror image. The
 * likeness takes the best match among them and the canonical text the smallest, so neither depends
 * on which way round a room was drawn. The first row gives the width, so the rows of a grid must
 * have one length.
 */
#include "RoomLikeness.h"

#include <algorithm>

namespace {

Grid Turn(const Grid& g) {  // a quarter turn clockwise
  const std::size_t h = g.size();
  const std::size_t w = h ? g[0].size() : 0;
  Grid out(w, std::string(h, '#'));
  for (std::size_t y = 0; y < h; ++y) {
    // Rows "abc" and "def" become "da", "eb" and "fc".
    for (std::size_t x = 0; x < w && x < g[y].size(); ++x) out[x][h - 1 - y] = g[y][x];
  }
  return out;
}

Grid Mirror(const Grid& g) {
  Grid out = g;
  for (std::string& row : out) std::reverse(row.begin(), row.end());
  return out;
}

}  // namespace

std::vector<Grid> GridSymmetries(const Grid& grid) {
  std::vector<Grid> out;
  Grid g = grid;
  for (int i = 0; i < 4; ++i) {
    out.push_back(g);
    out.push_back(Mirror(g));
    g = Turn(g);
  }
  return out;
}

std::string CanonicalGrid(const Grid& grid) {
  std::string best;
  for (const Grid& g : GridSymmetries(grid)) {
    std::string text;
    for (const std::string& row : g) text += row + "\n";
    if (best.empty() || text < best) best = text;
  }
  return best;
}

double RoomLikeness(const Grid& a, const Grid& b) {
  double best = 0;
  for (const Grid& g : GridSymmetries(a)) {
    if (g.size() != b.size() || g.empty() || g[0].size() != b[0].size()) continue;
    int both = 0;
    int same = 0;
    for (std::size_t y = 1; y + 1 < g.size(); ++y) {
      for (std::size_t x = 1; x + 1 < g[y].size(); ++x) {
        const char p = g[y][x];
        const char q = b[y][x];
        // Floor in both rooms is no evidence of likeness; 10 cells counted with 8 the same give
        // 0.8.
        if (p == '.' && q == '.') continue;
        ++both;
        if (p == q) ++same;
      }
    }
    if (both > 0) best = std::max(best, static_cast<double>(same) / both);
    else best = 1;
  }
  return best;
}

std::string PieceSet(const Grid& grid) {
  std::string set;
  for (const std::string& row : grid) {
    for (char c : row) {
      if (c != '.' && c != '#') set += c;
    }
  }
  std::sort(set.begin(), set.end());
  return set;
}
