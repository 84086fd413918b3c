/*
 * Turns the zone table's JSON text into a ZoneTileScriptableObject and back. Loading parses the
 * root, then reads the frame picture, the dictionary of frames and the authored box in turn; the
 * helpers share one TileTableReader, whose problems list is the result's own, so a message from
 * any of them decides at the end whether the table is kept. Writing lays the text out by hand so
 * that map rows show as lines, and sticks to forms that the loading half accepts.
 */
#include "levelmap/ZoneTileFile.h"

#include <cstdint>

#include "levelmap/RoadTileTableReader.h"

using nlohmann::json;

namespace {

// Fills the table's frames. A missing dictionary is a fault, unlike a missing zoneTileBase or
// authored box. A bad entry is reported and skipped so that the rest still get checked.
void ReadDictionary(const TileTableReader& r, const json& root, ZoneTileScriptableObject& table) {
  if (!root.contains("dictionary")) {
    r.Problem("", "has no \"dictionary\" of zone frames");
    return;
  }
  const json& dict = root["dictionary"];
  if (!dict.is_object()) {
    r.Problem("/dictionary", "expected an object from level numbers to lists of cells");
    return;
  }
  for (const auto& [key, list] : dict.items()) {
    const std::string where = TileTableKeyPointer(key);
    const auto level = r.LevelKey(key, where);
    if (!level) continue;
    // A parsed JSON object holds each key text once, so this catches two different spellings that
    // LevelKey reads as the same number.
    if (table.dictionary.count(*level)) {
      r.Problem(where, "level " + std::to_string(*level) + " has a zone frame already");
      continue;
    }
    if (!list.is_array()) {
      r.Problem(where, "expected a list of cells [x, y]");
      continue;
    }
    // Indexing creates the entry even when the list is empty, so a level with [] keeps an empty
    // frame and is written back as [].
    std::vector<engine::TilePosition>& cells = table.dictionary[*level];
    for (std::size_t k = 0; k < list.size(); ++k) {
      if (auto p = r.Position(list[k], where + "/" + std::to_string(k))) cells.push_back(*p);
    }
  }
}

// Reads one integer of the box into out, with both limits included. On failure it reports the
// field's pointer and leaves out untouched. A number written with a fraction, such as 3.0, is
// refused too.
bool ReadBoxField(const TileTableReader& r, const json& box, const char* key, int minimum, int maximum, int& out) {
  const std::string where = std::string("/cachedBounds/") + key;
  if (!box.contains(key)) {
    r.Problem(where, "missing");
    return false;
  }
  // Example of the wrap: 18446744073709551615 read as a signed 64-bit value is -1, which would
  // pass as an xMin if the unsigned test did not come first.
  const json& v = box[key];
  // Unsigned values above the maximum are refused before they can wrap.
  const bool inRange = v.is_number_integer() && !(v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(maximum)) &&
                       v.get<std::int64_t>() >= minimum && v.get<std::int64_t>() <= maximum;
  if (inRange) {
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
  }
  r.Problem(where, "expected an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum));
  return false;
}

// Reads the box and its tiles, both optional as a pair. The table is written only after the box
// and the length of the tile list have passed, so the two agree in size.
void ReadAuthoredContent(const TileTableReader& r, const json& root, ZoneTileScriptableObject& table) {
  const bool hasBox = root.contains("cachedBounds");
  const bool hasTiles = root.contains("cachedTileBases");
  if (!hasBox && !hasTiles) return;
  if (hasBox != hasTiles) {
    r.Problem(hasBox ? "/cachedBounds" : "/cachedTileBases", "the box and its tiles come together (cachedBounds and cachedTileBases)");
    return;
  }
  const json& box = root["cachedBounds"];
  if (!box.is_object()) {
    r.Problem("/cachedBounds", "expected {\"xMin\", \"yMin\", \"sizeX\", \"sizeY\"}");
    return;
  }
  engine::TileBounds b;
  // The calls are joined with &= rather than &&, so all four fields are read and one load reports
  // each bad one.
  bool ok = ReadBoxField(r, box, "xMin", -kTileTableMaxCoordinate, kTileTableMaxCoordinate, b.xMin);
  ok &= ReadBoxField(r, box, "yMin", -kTileTableMaxCoordinate, kTileTableMaxCoordinate, b.yMin);
  ok &= ReadBoxField(r, box, "sizeX", 0, kTileTableMaxCoordinate, b.sizeX);
  ok &= ReadBoxField(r, box, "sizeY", 0, kTileTableMaxCoordinate, b.sizeY);
  if (!ok) return;
  // Each size may pass on its own while the product is far too big. A box of 512 by 512 is exactly
  // the limit of 262144 cells and passes; 512 by 513 is refused.
  if (b.CellCount() > kTileTableMaxBoxCells) {
    r.Problem("/cachedBounds", "a box of more than " + std::to_string(kTileTableMaxBoxCells) + " cells");
    return;
  }
  const json& tiles = root["cachedTileBases"];
  if (!tiles.is_array() || tiles.size() != b.CellCount()) {
    r.Problem("/cachedTileBases", "expected a list of " + std::to_string(b.CellCount()) + " entries (picture name or null), one per cell of the box");
    return;
  }
  table.cachedBounds = b;
  // The resize makes every entry an empty name, meaning no tile, so null entries need no work
  // below and positions in the list stay matched to cells.
  table.cachedTileBases.resize(tiles.size());
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    if (tiles[k].is_null()) continue;
    if (auto name = r.TileName(tiles[k], "/cachedTileBases/" + std::to_string(k))) table.cachedTileBases[k] = *name;
  }
}

std::string PositionText(engine::TilePosition p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

// JSON text on one line. The replace handler swaps invalid UTF-8 for the replacement character,
// where the library's default handler would throw.
template <class J>
std::string Dump(const J& j) {
  return j.dump(-1, ' ', false, J::error_handler_t::replace);
}

}  // namespace

ZoneTableLoadResult LoadZoneTableFromText(const std::string& text, const std::string& fileName) {
  ZoneTableLoadResult result;
  const TileTableReader r{fileName, result.problems};
  // Without a root there is nothing to check further, and the table is still the default one.
  const auto root = r.ParseRoot(text);
  if (!root) return result;
  if (root->contains("zoneTileBase")) {
    if (auto name = r.TileName((*root)["zoneTileBase"], "/zoneTileBase")) result.table.zoneTileBase = *name;
  }
  // Both parts run even after an earlier fault, so the problems list covers the whole file.
  ReadDictionary(r, *root, result.table);
  ReadAuthoredContent(r, *root, result.table);
  // A table with a fault is not used at all, so a broken frame never half shows.
  if (!result.problems.empty()) result.table = ZoneTileScriptableObject{};
  return result;
}

ZoneTableLoadResult LoadZoneTableFile(const std::string& path) {
  ZoneTableLoadResult result;
  const auto text = ReadTileTableFile(path, result.problems);
  // When the text was read, the parser's own result is returned; otherwise this one, with an empty
  // table and the reader's problem.
  return text ? LoadZoneTableFromText(*text, path) : result;
}

std::string ZoneTableToText(const ZoneTileScriptableObject& table) {
  std::string out = "{\n  \"zoneTileBase\": " + Dump(json(table.zoneTileBase)) + ",\n";
  out += "  \"dictionary\": {";
  bool firstKey = true;
  for (const auto& [level, cells] : table.dictionary) {
    out += firstKey ? "\n    " : ",\n    ";
    firstKey = false;
    out += Dump(json(std::to_string(level))) + ": [";
    for (std::size_t k = 0; k < cells.size(); ++k) {
      // A line ends where y changes from the previous cell: [3, 5], [4, 5], [3, 4] gives two
      // lines. The cells keep their stored order, so a frame that is not sorted by row only takes
      // more lines.
      const bool newRow = k == 0 || cells[k].y != cells[k - 1].y;
      out += k == 0 ? "\n      " : newRow ? ",\n      " : ", ";
      out += PositionText(cells[k]);
    }
    out += cells.empty() ? "]" : "\n    ]";
  }
  out += table.dictionary.empty() ? "}" : "\n  }";
  const std::size_t cellCount = table.cachedBounds.CellCount();
  // A table with a default box and no tiles leaves out both keys, which loading takes as no
  // authored content. Otherwise both are written, since one alone is a fault. Negative sizes are
  // written as 0, the least that ReadBoxField accepts.
  if (table.cachedBounds != engine::TileBounds{} || !table.cachedTileBases.empty()) {
    const engine::TileBounds& b = table.cachedBounds;
    out += ",\n  \"cachedBounds\": {\"xMin\": " + std::to_string(b.xMin) + ", \"yMin\": " + std::to_string(b.yMin) +
           ", \"sizeX\": " + std::to_string(std::max(b.sizeX, 0)) + ", \"sizeY\": " + std::to_string(std::max(b.sizeY, 0)) + "},\n";
    out += "  \"cachedTileBases\": [";
    // Exactly one entry per cell, so what is written always reads back.
    for (std::size_t k = 0; k < cellCount; ++k) {
      // A tile list shorter than the box is filled up with null, and entries past the last cell
      // are dropped.
      const std::string& tile = k < table.cachedTileBases.size() ? table.cachedTileBases[k] : std::string();
      // With sizeX 3, new lines start before entries 3 and 6, so each line is one row of the box.
      out += k == 0 ? "\n    " : k % static_cast<std::size_t>(b.sizeX) == 0 ? ",\n    " : ", ";
      out += tile.empty() ? "null" : Dump(json(tile));
    }
    out += cellCount == 0 ? "]" : "\n  ]";
  }
  out += "\n}\n";
  return out;
}

bool SaveZoneTable(const std::string& path, const ZoneTileScriptableObject& table, std::string* error) {
  return WriteTileTableFile(path, ZoneTableToText(table), error);
}
