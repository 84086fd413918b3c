#pragma once
// A sparse layer of square tiles on integer cells. Tile (x, y) is the one-unit square centred at world
// (x, y); its tile is the sprite name the front end draws there, and an empty name means no tile.
// Every operation that changes tiles is one change: a renderer that remembers version() redraws its
// cached picture only when the number moves. The colour (and its opacity) is read at draw time, so a
// fade never invalidates the cache.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct TilePosition {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const TilePosition&) const = default;
};

// A box of cells: xMin .. xMin + sizeX - 1 by yMin .. yMin + sizeY - 1. Its cells are listed row by row
// from the bottom row up, left to right in each row.
struct TileBounds {
  int xMin = 0;
  int yMin = 0;
  int sizeX = 0;
  int sizeY = 0;
  constexpr bool operator==(const TileBounds&) const = default;

  std::size_t CellCount() const {
    return sizeX > 0 && sizeY > 0 ? static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY) : 0;
  }
  bool Contains(TilePosition p) const {
    return p.x >= xMin && p.y >= yMin && static_cast<long long>(p.x) < static_cast<long long>(xMin) + sizeX &&
           static_cast<long long>(p.y) < static_cast<long long>(yMin) + sizeY;
  }
  // The k-th cell in list order; k < CellCount().
  TilePosition CellAt(std::size_t k) const {
    return {xMin + static_cast<int>(k % static_cast<std::size_t>(sizeX)),
            yMin + static_cast<int>(k / static_cast<std::size_t>(sizeX))};
  }
};

// Drawing order: the top row first, left to right, so overlapping pictures stack the same way every time.
struct TileDrawOrder {
  constexpr bool operator()(TilePosition a, TilePosition b) const { return a.y != b.y ? a.y > b.y : a.x < b.x; }
};

class TileLayer {
 public:
  using Tiles = std::map<TilePosition, std::string, TileDrawOrder>;

  Color color = Color::White();

  // Entry k of tiles goes to positions[k]; an empty name removes the tile there. Extra entries of the
  // longer list are ignored. A cell listed twice takes its last entry, and the call counts as a change
  // if either entry changed it.
  void SetTiles(std::span<const TilePosition> positions, std::span<const std::string> tiles);
  void SetTile(TilePosition position, const std::string& tile);
  // The tile at position, or the empty name.
  const std::string& GetTile(TilePosition position) const;
  bool HasTile(TilePosition position) const { return tiles_.count(position) != 0; }
  void ClearAllTiles();

  // One entry per cell of bounds, in the box's list order.
  std::vector<std::string> GetTilesBlock(const TileBounds& bounds) const;
  // Every cell of bounds takes its entry (a missing entry is no tile), so tiles inside the box that the
  // list does not name are removed; tiles outside the box stay.
  void SetTilesBlock(const TileBounds& bounds, std::span<const std::string> tiles);
  // The smallest box holding every tile; an empty box when there is none.
  TileBounds UsedBounds() const;

  // In drawing order.
  const Tiles& tiles() const { return tiles_; }
  Tiles::const_iterator begin() const { return tiles_.begin(); }
  Tiles::const_iterator end() const { return tiles_.end(); }
  std::size_t size() const { return tiles_.size(); }
  bool empty() const { return tiles_.empty(); }

  // Moves by one for every operation that changed at least one tile.
  std::uint64_t version() const { return version_; }

 private:
  // True when the cell's tile changed.
  bool Put(TilePosition position, const std::string& tile);
  // Where a cell of bounds sits in the box's list; the cell must be inside it.
  static std::size_t BlockIndex(const TileBounds& bounds, TilePosition p);

  Tiles tiles_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
