/*
 * Greedy shelf layout in one pass: indices sorted by height are placed left to right, and a new
 * shelf opens below when the width runs out. Results go back by input index.
 */
#include "platform/sdl/SpritePacker.h"

#include <algorithm>
#include <numeric>

namespace sdl {

PackResult PackShelves(const std::vector<PixelSize>& sizes, int maxWidth, int maxHeight, int padding) {
  PackResult r;
  r.places.resize(sizes.size());
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // The index breaks ties because std::sort is not stable.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
    return a < b;
  });
  int x = 0;
  int y = 0;
  int shelf = 0;
  for (std::size_t i : order) {
    const PixelSize s = sizes[i];
    if (s.width > maxWidth || s.height > maxHeight) {
      r.ok = false;
      continue;
    }
    // With maxWidth 10, widths 6 and 4 cannot share a shelf at padding 1: x is already 7.
    if (x + s.width > maxWidth) {
      x = 0;
      y += shelf + padding;
      shelf = 0;
    }
    if (y + s.height > maxHeight) {
      r.ok = false;
      continue;
    }
    r.places[i] = {x, y, s.width, s.height};
    r.atlas.width = std::max(r.atlas.width, x + s.width);
    r.atlas.height = std::max(r.atlas.height, y + s.height);
    x += s.width + padding;
    shelf = std::max(shelf, s.height);
  }
  return r;
}

}  // namespace sdl
