/*
 * Turns road table JSON into a RoadTileScriptableObject and back. Loading parses the root and then
 * runs three section readers, which share one TileTableReader and add their faults to the same
 * problem list. The readers carry on after a bad entry, so one load can report many faults, and
 * the table is kept only if the list ends empty. Saving builds the whole text by hand to control
 * its line layout, then passes it to the file writer.
 */
#include "levelmap/RoadTileFile.h"

#include <set>

#include "levelmap/RoadTileTableReader.h"

using nlohmann::json;

namespace {

// The section is optional: without it the table keeps its default picture names. When present it
// must name every shape, since the position in the list is the shape.
void ReadBases(const TileTableReader& r, const json& root, RoadTileScriptableObject& table) {
  if (!root.contains("roadTileBases")) return;
  const json& bases = root["roadTileBases"];
  if (!bases.is_array() || bases.size() != kRoadTileShapeCount) {
    r.Problem("/roadTileBases", "expected a list of " + std::to_string(kRoadTileShapeCount) + " picture names, one per road shape");
    return;
  }
  for (std::size_t i = 0; i < kRoadTileShapeCount; ++i) {
    const std::string where = "/roadTileBases/" + std::to_string(i);
    if (auto name = r.TileName(bases[i], where)) table.roadTileBases[i] = *name;
    // Pictures must differ because GetRoadTypeFromTileBase returns the first match, so a later
    // shape sharing a picture could never be read back from the painted layer. If entries 0 and 3
    // are equal, the problem is put at /roadTileBases/3 and names RightDown.
    for (std::size_t j = 0; j < i; ++j) {
      if (table.roadTileBases[j] == table.roadTileBases[i]) {
        r.Problem(where, "the same picture as the shape " + std::string(RoadTileTypeName(static_cast<RoadTileType>(j))));
      }
    }
  }
}

// Unlike the other two sections this one is required, though it may be an empty object.
void ReadDictionary(const TileTableReader& r, const json& root, RoadTileScriptableObject& table) {
  if (!root.contains("dictionary")) {
    r.Problem("", "has no \"dictionary\" of roads");
    return;
  }
  const json& dict = root["dictionary"];
  if (!dict.is_object()) {
    r.Problem("/dictionary", "expected an object from level numbers to lists of road tiles");
    return;
  }
  for (const auto& [key, list] : dict.items()) {
    const std::string where = TileTableKeyPointer(key);
    const auto level = r.LevelKey(key, where);
    if (!level) continue;
    // Different key texts can mean the same level: "14" and "014" both parse to 14. The second is
    // refused rather than merged into the first road.
    if (table.dictionary.count(*level)) {
      r.Problem(where, "level " + std::to_string(*level) + " has a road already");
      continue;
    }
    if (!list.is_array()) {
      r.Problem(where, "expected a list of road tiles");
      continue;
    }
    // Creates the entry even for an empty list, so a level can have a road without tiles.
    std::vector<RoadTile>& tiles = table.dictionary[*level];
    // Made afresh for each road, so cells must be unique within a road while two roads may share
    // one.
    std::set<engine::TilePosition, engine::TileDrawOrder> cells;
    for (std::size_t k = 0; k < list.size(); ++k) {
      const std::string at = where + "/" + std::to_string(k);
      const json& t = list[k];
      if (!t.is_object() || !t.contains("position") || !t.contains("type")) {
        r.Problem(at, "expected {\"position\": [x, y], \"type\": shape}");
        continue;
      }
      // Position and shape are both examined before the entry is dropped, so an entry with two
      // faults reports both.
      const auto position = r.Position(t["position"], at + "/position");
      const json& type = t["type"];
      // The string test must come first, as get_ref throws on a value of another type.
      const auto shape = type.is_string() ? ParseRoadTileType(type.get_ref<const std::string&>()) : std::nullopt;
      if (!shape) {
        r.Problem(at + "/type", "unknown road shape (RightDown, RightUp, LeftDown, LeftUp, Horizontal, Vertical or None)");
      }
      if (!position || !shape) continue;
      // One cell has one shape: a second entry would draw two pictures there, one over the other.
      if (!cells.insert(*position).second) {
        r.Problem(at + "/position", "this cell is in the road already");
        continue;
      }
      tiles.emplace_back(*position, *shape);
    }
  }
}

// Optional like the picture names. A tile's picture need not be one of the road pictures;
// GetRoadTypeFromTileBase reads such a tile as None.
void ReadPaintedLayer(const TileTableReader& r, const json& root, RoadTileScriptableObject& table) {
  if (!root.contains("tileMap")) return;
  const json& painted = root["tileMap"];
  if (!painted.is_array()) {
    r.Problem("/tileMap", "expected a list of painted tiles");
    return;
  }
  for (std::size_t k = 0; k < painted.size(); ++k) {
    const std::string at = "/tileMap/" + std::to_string(k);
    const json& t = painted[k];
    if (!t.is_object() || !t.contains("position") || !t.contains("tile")) {
      r.Problem(at, "expected {\"position\": [x, y], \"tile\": picture}");
      continue;
    }
    const auto position = r.Position(t["position"], at + "/position");
    const auto tile = r.TileName(t["tile"], at + "/tile");
    if (!position || !tile) continue;
    if (table.tileMap.HasTile(*position)) {
      r.Problem(at + "/position", "this cell is painted already");
      continue;
    }
    table.tileMap.SetTile(*position, *tile);
  }
}

std::string PositionText(engine::TilePosition p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

// Names made in code may hold broken UTF-8; the writer replaces it rather than throw.
template <class J>
std::string Dump(const J& j) {
  // The indent of -1 keeps the value on one line, and false leaves non-ASCII characters as they
  // are instead of escaping them.
  return j.dump(-1, ' ', false, J::error_handler_t::replace);
}

}  // namespace

RoadTableLoadResult LoadRoadTableFromText(const std::string& text, const std::string& fileName) {
  RoadTableLoadResult result;
  // The reader writes its problems straight into result, so the check after the three sections
  // sees all of them.
  const TileTableReader r{fileName, result.problems};
  const auto root = r.ParseRoot(text);
  // A root that can't be parsed leaves nothing to read; the result then holds a default table and
  // the reason.
  if (!root) return result;
  ReadBases(r, *root, result.table);
  ReadDictionary(r, *root, result.table);
  ReadPaintedLayer(r, *root, result.table);
  // A table with a fault is not used at all: half a road is worse than none.
  if (!result.problems.empty()) result.table = RoadTileScriptableObject{};
  return result;
}

RoadTableLoadResult LoadRoadTableFile(const std::string& path) {
  RoadTableLoadResult result;
  const auto text = ReadTileTableFile(path, result.problems);
  // When reading fails, result carries the reader's message with a default table; otherwise the
  // path serves as the file name in the problems.
  return text ? LoadRoadTableFromText(*text, path) : result;
}

// Each road tile gets a line such as {"position": [3, -2], "type": "Vertical"}. The tile types
// must be valid enumerators, because any other value is written as "", which the loader refuses.
std::string RoadTableToText(const RoadTileScriptableObject& table) {
  std::string out = "{\n  \"roadTileBases\": [";
  for (std::size_t i = 0; i < table.roadTileBases.size(); ++i) out += (i == 0 ? "" : ", ") + Dump(json(table.roadTileBases[i]));
  out += "],\n";
  out += "  \"dictionary\": {";
  bool firstKey = true;
  for (const auto& [level, tiles] : table.dictionary) {
    out += firstKey ? "\n    " : ",\n    ";
    firstKey = false;
    // JSON keys must be strings, so level 14 is written as "14", which LevelKey reads back.
    out += Dump(json(std::to_string(level))) + ": [";
    for (std::size_t k = 0; k < tiles.size(); ++k) {
      // One side has to be a std::string, since two string literals can't be joined with +.
      out += std::string(k == 0 ? "\n      " : ",\n      ") + "{\"position\": " + PositionText(tiles[k].Position) +
             ", \"type\": " + Dump(json(std::string(RoadTileTypeName(tiles[k].TileType)))) + "}";
    }
    out += tiles.empty() ? "]" : "\n    ]";
  }
  out += table.dictionary.empty() ? "}" : "\n  }";
  // An empty painted layer is left out, which ReadPaintedLayer accepts as no layer.
  if (!table.tileMap.empty()) {
    out += ",\n  \"tileMap\": [";
    bool firstTile = true;
    for (const auto& [position, tile] : table.tileMap) {
      out += std::string(firstTile ? "\n    " : ",\n    ") + "{\"position\": " + PositionText(position) + ", \"tile\": " + Dump(json(tile)) + "}";
      firstTile = false;
    }
    out += "\n  ]";
  }
  out += "\n}\n";
  return out;
}

// The text is complete before the writer is called, so building it never leaves a half-written
// file.
bool SaveRoadTable(const std::string& path, const RoadTileScriptableObject& table, std::string* error) {
  return WriteTileTableFile(path, RoadTableToText(table), error);
}
