#pragma once
// One piece of road on the level map's road layer: its cell and its shape.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/TileLayer.h"

// The corners are named by the two sides of the tile that they join; sides as on the map (Up is +y).
enum class RoadTileType : std::int32_t {
  RightDown = 0,
  RightUp = 1,
  LeftDown = 2,
  LeftUp = 3,
  Horizontal = 4,
  Vertical = 5,
  None = 6,
};

// The shapes that have a picture; None is not one of them.
inline constexpr std::size_t kRoadTileShapeCount = 6;

// Names equal the enumerators; an out-of-range value gives "".
std::string_view RoadTileTypeName(RoadTileType type);
// Exact, case-sensitive names (None included); nullopt for anything else.
std::optional<RoadTileType> ParseRoadTileType(std::string_view name);

struct RoadTile {
  engine::TilePosition Position;
  RoadTileType TileType = RoadTileType::None;

  RoadTile() = default;
  RoadTile(engine::TilePosition position, RoadTileType tileType) : Position(position), TileType(tileType) {}
  bool operator==(const RoadTile&) const = default;
};
