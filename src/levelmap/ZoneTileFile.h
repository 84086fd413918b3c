#pragma once
// Reads and writes the zone table (JSON):
//   {"zoneTileBase": "map_zone_frame",
//    "dictionary": {"14": [[x, y], ...], ...},
//    "cachedBounds": {"xMin": x, "yMin": y, "sizeX": w, "sizeY": h},
//    "cachedTileBases": [one picture name or null per cell of the box, row by row from the bottom]}
// The box and its tiles are the zone layer's authored content; both or neither. The table is all or
// nothing: a file with any fault gives an empty table and one problem per fault,
// "FILE: /cachedTileBases/7: ...". Nothing here throws.
#include <string>
#include <vector>

#include "levelmap/ZoneTileScriptableObject.h"

struct ZoneTableLoadResult {
  ZoneTileScriptableObject table;
  std::vector<std::string> problems;  // empty when the file was clean
};

ZoneTableLoadResult LoadZoneTableFromText(const std::string& text, const std::string& fileName);
// Refuses what is not a regular file and files over kTileTableMaxBytes.
ZoneTableLoadResult LoadZoneTableFile(const std::string& path);

// Keys in numeric order; a frame's cells one row of the map per line, the box's tiles one row per line.
std::string ZoneTableToText(const ZoneTileScriptableObject& table);
// Atomic: written to a temporary file beside path and renamed over it.
bool SaveZoneTable(const std::string& path, const ZoneTileScriptableObject& table, std::string* error);
