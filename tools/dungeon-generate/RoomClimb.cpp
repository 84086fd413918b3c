/*
 * Splits a level's text into header and grid rows, makes one random edit to the rows, and climbs
 * by judging edit after edit. Each edit works on text and gives new text, so one that is turned
 * down leaves the best room untouched. The climb draws a fresh seed for each edit from one
 * generator, so a run repeats from a single seed.
 */
#include "RoomClimb.h"

#include <random>
#include <utility>

namespace {

struct Split {
  std::string header;  // every line up to and including "grid:", comments dropped
  std::vector<std::string> rows;
};

Split SplitLevel(const std::string& text) {
  Split s;
  std::size_t at = 0;
  bool grid = false;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    if (grid) {
      // Blank lines in the grid are dropped, since the index of a row serves as its y coordinate.
      if (!line.empty()) s.rows.push_back(line);
    } else if (line.empty() || line[0] != ';') {
      s.header += line + "\n";
      grid = line.rfind("grid:", 0) == 0;
    }
  }
  return s;
}

}  // namespace

std::string MutateRoom(const std::string& text, std::uint64_t seed) {
  Split s = SplitLevel(text);
  auto& g = s.rows;
  const int h = static_cast<int>(g.size());
  const int w = h ? static_cast<int>(g[0].size()) : 0;
  // Below 3 by 3 there is no inner cell, and pick(1, w - 2) would get an upper bound under its
  // lower one.
  if (h < 3 || w < 3) return {};
  std::mt19937_64 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // The cell in front of the goal keeps the way in.
  int keepX = -1, keepY = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (g[y][x] != 'G') continue;
      keepX = x == 0 ? 1 : x == w - 1 ? w - 2 : x;
      keepY = y == 0 ? 1 : y == h - 1 ? h - 2 : y;
    }
  }
  auto inner = [&](int x, int y) { return x > 0 && y > 0 && x < w - 1 && y < h - 1; };
  auto open = [&](int x, int y) { return inner(x, y) && g[y][x] == '.' && !(x == keepX && y == keepY); };
  for (int tries = 0; tries < 50; ++tries) {
    const int x = pick(1, w - 2);
    const int y = pick(1, h - 2);
    if (x == keepX && y == keepY) continue;
    const char c = g[y][x];
    if (pick(0, 2) == 0) {  // a wall added or taken away
      if (c != '.' && c != '#') continue;
      g[y][x] = c == '.' ? '#' : '.';
    } else if (c == 'L') {  // the large monster moves as its square
      // The draw may hit any of the four cells, so the top left one is found by looking left and
      // up: with the square on 3,2 to 4,3, a draw of 4,3 gives x0 = 3 and y0 = 2.
      const int x0 = g[y][x - 1] == 'L' ? x - 1 : x;
      const int y0 = g[y - 1][x] == 'L' ? y - 1 : y;
      if (g[y0][x0 + 1] != 'L' || g[y0 + 1][x0] != 'L' || g[y0 + 1][x0 + 1] != 'L') continue;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) g[y0 + dy][x0 + dx] = '.';
      // The old square is floor by now, so the new one may overlap it. When the target does not
      // fit, the square is put back and the next try starts from the same grid.
      const int tx = pick(1, w - 3);
      const int ty = pick(1, h - 3);
      const bool fits = open(tx, ty) && open(tx + 1, ty) && open(tx, ty + 1) && open(tx + 1, ty + 1);
      const int px = fits ? tx : x0, py = fits ? ty : y0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) g[py + dy][px + dx] = 'L';
      if (!fits) continue;
    } else if (c != '.' && c != '#' && c != 'D' && c != 'G') {  // one piece to another free cell
      const int tx = pick(1, w - 2);
      const int ty = pick(1, h - 2);
      if (!open(tx, ty)) continue;
      g[ty][tx] = c;
      g[y][x] = '.';
    } else {
      continue;
    }
    std::string out = s.header;
    for (const std::string& row : g) out += row + "\n";
    return out;
  }
  return {};
}

ClimbResult ClimbRoom(const std::string& text, const std::string& name, int steps, std::uint64_t seed,
                      const JudgeOptions& options, const std::vector<CatalogueRoom>& catalogue) {
  // Dead ends are walked once, for the room the climb ends with: they are the dearest finding.
  JudgeOptions quick = options;
  quick.deadEnds = false;
  quick.stopAtFirstFault = true;
  ClimbResult result;
  const Split start = SplitLevel(text);
  result.text = start.header;
  for (const std::string& row : start.rows) result.text += row + "\n";
  Judgement best = JudgeLevel(result.text, name, quick, catalogue);
  std::mt19937_64 rng(seed);
  for (int i = 0; i < steps; ++i) {
    const std::string changed = MutateRoom(result.text, rng());
    ++result.steps;
    if (changed.empty()) continue;
    Judgement j = JudgeLevel(changed, name, quick, catalogue);
    // An equal score is taken too, which lets the climb cross stretches where no single change
    // gains anything.
    if (j.kept && j.score >= best.score) {
      best = std::move(j);
      result.text = changed;
      ++result.accepted;
    }
  }
  // The findings in best came from the quick options, so a caller who wants dead ends needs the
  // final room judged again.
  result.judgement = options.deadEnds ? JudgeLevel(result.text, name, options, catalogue) : best;
  return result;
}
