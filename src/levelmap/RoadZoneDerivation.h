#pragma once
// The road and zone tables as the catalogue's branches make them, for the designers' tool. Each branch
// level (keyed by its name as a decimal integer) gets:
//   - a road from the edge of its cell, on the side its branchDirection points to, to the edge of its
//     target's cell: straight when the two share a row or column, otherwise one corner where the first
//     leg meets the target's row or column; every tile shaped by the sides it joins;
//   - a zone frame: the ring of tiles just outside the target's zone (the target and every level reached
//     from it through neighbour lists), or just outside the target's cell alone for a secret target.
// A zone's cell counts as the tiles within two of its coordinate point (cells stand four apart, so
// neighbours' tiles meet); a road's ends keep one tile off a cell's point. The zone layer's authored content is the
// frame of the zone of the level with originalIndex 0 (where a new game starts), over a box that holds
// every frame, so that putting it back also wipes every drawn frame.
#include <string>
#include <vector>

#include "levelmap/Level.h"
#include "levelmap/RoadTileFile.h"
#include "levelmap/RoadTileScriptableObject.h"
#include "levelmap/ZoneTileFile.h"
#include "levelmap/ZoneTileScriptableObject.h"
#include "platform/engine/Math.h"

struct DerivedRoadsAndZones {
  RoadTileScriptableObject roads;
  ZoneTileScriptableObject zones;
  // One line per branch that gives no road or zone, or whose road crosses another level's cell:
  // `index 27 (level "14"): ...`. The tables hold everything that could be made.
  std::vector<std::string> problems;
};

DerivedRoadsAndZones DeriveRoadsAndZones(const std::vector<Level>& list, const std::vector<engine::Vec2>& coordinatePoints);

// The tiles of the frame around a set of cells: every tile outside the cells that touches one of them,
// corners included. Top row first, left to right.
std::vector<engine::TilePosition> FrameAroundCells(const std::vector<engine::TilePosition>& cellCentres);
