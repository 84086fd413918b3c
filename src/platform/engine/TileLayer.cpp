/*
 * Stores tiles in a map that holds no empty names, and raises version_ once per call that changed
 * something. Single and list writes go through Put, which reports whether the cell changed; the
 * block functions translate between cells and list positions with BlockIndex and CellAt.
 */
#include "platform/engine/TileLayer.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace engine {

namespace {

// GetTile returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoTile;

}  // namespace

bool TileLayer::Put(TilePosition position, const std::string& tile) {
  if (tile.empty()) return tiles_.erase(position) != 0;
  auto [it, inserted] = tiles_.try_emplace(position, tile);
  if (inserted) return true;
  if (it->second == tile) return false;
  it->second = tile;
  return true;
}

void TileLayer::SetTiles(std::span<const TilePosition> positions, std::span<const std::string> tiles) {
  const std::size_t n = std::min(positions.size(), tiles.size());
  bool changed = false;
  // The |= operator evaluates Put for each entry even when changed is already true; a
  // short-circuiting || would skip the remaining writes.
  for (std::size_t k = 0; k < n; ++k) changed |= Put(positions[k], tiles[k]);
  if (changed) ++version_;
}

void TileLayer::SetTile(TilePosition position, const std::string& tile) {
  if (Put(position, tile)) ++version_;
}

const std::string& TileLayer::GetTile(TilePosition position) const {
  auto it = tiles_.find(position);
  return it == tiles_.end() ? kNoTile : it->second;
}

void TileLayer::ClearAllTiles() {
  if (tiles_.empty()) return;
  tiles_.clear();
  ++version_;
}

// Inverse of CellAt: with xMin 2, yMin 1 and sizeX 3, cell (4, 2) gives 1 * 3 + 2 = 5. The
// subtraction is done in long long because the distance between two int coordinates may not fit in
// an int.
std::size_t TileLayer::BlockIndex(const TileBounds& bounds, TilePosition p) {
  return static_cast<std::size_t>(static_cast<long long>(p.y) - bounds.yMin) * static_cast<std::size_t>(bounds.sizeX) +
         static_cast<std::size_t>(static_cast<long long>(p.x) - bounds.xMin);
}

std::vector<std::string> TileLayer::GetTilesBlock(const TileBounds& bounds) const {
  std::vector<std::string> out(bounds.CellCount());
  // Walk the stored tiles rather than the box: the box may be far larger than what is on the layer.
  for (const auto& [p, tile] : tiles_) {
    if (bounds.Contains(p)) out[BlockIndex(bounds, p)] = tile;
  }
  return out;
}

void TileLayer::SetTilesBlock(const TileBounds& bounds, std::span<const std::string> tiles) {
  const std::size_t n = std::min(bounds.CellCount(), tiles.size());
  auto wanted = [&](std::size_t k) -> const std::string& { return k < n ? tiles[k] : kNoTile; };
  // Putting back what is already there is no change for a renderer's cache.
  bool changed = false;
  // The first pass visits stored tiles inside the box, notes differences and erases those whose
  // new entry is empty or missing. The second pass writes the names that are not empty, so no
  // empty name gets into the map.
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (!bounds.Contains(it->first)) {
      ++it;
      continue;
    }
    const std::string& want = wanted(BlockIndex(bounds, it->first));
    if (want != it->second) changed = true;
    it = want.empty() ? tiles_.erase(it) : std::next(it);
  }
  for (std::size_t k = 0; k < n; ++k) changed |= !tiles[k].empty() && Put(bounds.CellAt(k), tiles[k]);
  if (changed) ++version_;
}

TileBounds TileLayer::UsedBounds() const {
  if (tiles_.empty()) return {};
  long long xMin = LLONG_MAX, xMax = LLONG_MIN, yMin = LLONG_MAX, yMax = LLONG_MIN;
  for (const auto& entry : tiles_) {
    xMin = std::min<long long>(xMin, entry.first.x);
    xMax = std::max<long long>(xMax, entry.first.x);
    yMin = std::min<long long>(yMin, entry.first.y);
    yMax = std::max<long long>(yMax, entry.first.y);
  }
  auto size = [](long long lo, long long hi) { return static_cast<int>(std::min<long long>(hi - lo + 1, INT_MAX)); };
  return {static_cast<int>(xMin), static_cast<int>(yMin), size(xMin, xMax), size(yMin, yMax)};
}

}  // namespace engine
