/*
 * Converts road shapes to and from their names through one table.
 */
#include "levelmap/RoadTile.h"

#include <array>

namespace {

// Ordered by enumerator value, since both functions use the index as the shape.
constexpr std::array<std::string_view, kRoadTileShapeCount + 1> kRoadTileTypeNames = {
    "RightDown", "RightUp", "LeftDown", "LeftUp", "Horizontal", "Vertical", "None"};

}  // namespace

std::string_view RoadTileTypeName(RoadTileType type) {
  // A negative value becomes huge here, so one bound check covers both ends.
  const auto i = static_cast<std::size_t>(type);
  return i < kRoadTileTypeNames.size() ? kRoadTileTypeNames[i] : std::string_view{};
}

std::optional<RoadTileType> ParseRoadTileType(std::string_view name) {
  for (std::size_t i = 0; i < kRoadTileTypeNames.size(); ++i) {
    if (kRoadTileTypeNames[i] == name) return static_cast<RoadTileType>(i);
  }
  return std::nullopt;
}
