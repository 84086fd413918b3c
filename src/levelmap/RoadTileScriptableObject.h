#pragma once
// The road table: the picture of each road shape, and for each branch level (its name as a number) the
// road tiles that its branch reveals. tileMap is the layer the designers paint roads on; it is read only
// by the authoring operation that gives every listed tile the shape painted at its cell.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "levelmap/RoadTile.h"
#include "platform/engine/TileLayer.h"

class RoadTileScriptableObject {
 public:
  engine::TileLayer tileMap;
  // Indexed by RoadTileType.
  std::array<std::string, kRoadTileShapeCount> roadTileBases = DefaultRoadTileBases();
  std::map<int, std::vector<RoadTile>> dictionary;

  // "map_road_0" .. "map_road_5".
  static std::array<std::string, kRoadTileShapeCount> DefaultRoadTileBases();

  // Every listed road tile takes the shape of the picture painted at its cell on tileMap.
  void UpdateAllRoadType();
  // The shape whose picture is tileBase (the first one, should two share it); None for any other picture
  // and for no tile.
  RoadTileType GetRoadTypeFromTileBase(const std::string& tileBase) const;
};
