/*
 * Supplies the default picture names and derives each listed tile's shape from the picture painted
 * at its cell.
 */
#include "levelmap/RoadTileScriptableObject.h"

std::array<std::string, kRoadTileShapeCount> RoadTileScriptableObject::DefaultRoadTileBases() {
  std::array<std::string, kRoadTileShapeCount> bases;
  for (std::size_t i = 0; i < bases.size(); ++i) bases[i] = "map_road_" + std::to_string(i);
  return bases;
}

void RoadTileScriptableObject::UpdateAllRoadType() {
  for (auto& [sourceLevel, tiles] : dictionary) {
    // Overwrites the listed shape even where no road picture is painted; the tile then becomes
    // None, which RoadTileManager doesn't draw.
    for (RoadTile& tile : tiles) tile.TileType = GetRoadTypeFromTileBase(tileMap.GetTile(tile.Position));
  }
}

RoadTileType RoadTileScriptableObject::GetRoadTypeFromTileBase(const std::string& tileBase) const {
  if (tileBase.empty()) return RoadTileType::None;
  for (std::size_t i = 0; i < roadTileBases.size(); ++i) {
    if (roadTileBases[i] == tileBase) return static_cast<RoadTileType>(i);
  }
  return RoadTileType::None;
}
