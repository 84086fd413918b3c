#pragma once
// Reads and writes the road table (JSON):
//   {"roadTileBases": [six picture names, by shape],
//    "dictionary": {"14": [{"position": [x, y], "type": "Vertical"}, ...], ...},
//    "tileMap": [{"position": [x, y], "tile": "map_road_5"}, ...]}      (the painted layer; optional)
// A road lists each cell once. The table is all or nothing: a file with any fault gives an empty table (no roads) and one problem per
// fault, "FILE: /dictionary/14/2/type: ...". Nothing here throws.
#include <string>
#include <vector>

#include "levelmap/RoadTileScriptableObject.h"

struct RoadTableLoadResult {
  RoadTileScriptableObject table;
  std::vector<std::string> problems;  // empty when the file was clean
};

RoadTableLoadResult LoadRoadTableFromText(const std::string& text, const std::string& fileName);
// Refuses what is not a regular file and files over kTileTableMaxBytes.
RoadTableLoadResult LoadRoadTableFile(const std::string& path);

// Keys in numeric order and one road tile per line, so a changed road is a small diff.
std::string RoadTableToText(const RoadTileScriptableObject& table);
// Atomic: written to a temporary file beside path and renamed over it.
bool SaveRoadTable(const std::string& path, const RoadTileScriptableObject& table, std::string* error);
