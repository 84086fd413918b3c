#pragma once
// The zone table: the one picture of a zone frame, and for each branch level (its name as a number) the
// cells of the zone frame that its branch reveals. It also carries the zone layer's authored content, the
// frame that a new game starts with: a box of cells and one tile (or none) per cell of it, which a data
// deletion puts back.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/TileLayer.h"

struct ZoneTileScriptableObject {
  std::string zoneTileBase = "map_zone_frame";
  std::map<int, std::vector<engine::TilePosition>> dictionary;
  engine::TileBounds cachedBounds;
  // One per cell of cachedBounds in the box's list order; an empty name is no tile.
  std::vector<std::string> cachedTileBases;
};
