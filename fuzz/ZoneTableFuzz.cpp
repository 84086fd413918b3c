// The zone table: any text loads without crashing, every fault names the file and leaves an empty table,
// a clean table writes and reads back equal and stable, and the zone manager starts with the authored
// content and gets it back exactly after any frames are drawn.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "levelmap/ZoneTileFile.h"
#include "levelmap/ZoneTileManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace {

const std::string kFile = "fuzz.json";

using Contents = std::vector<std::pair<engine::TilePosition, std::string>>;

Contents Of(const engine::TileLayer& layer) { return {layer.begin(), layer.end()}; }

// Needs a clean table, with one tile per cell of the box, since the loop below pairs tile k with
// CellAt(k). Each call builds its own engine and scene, so no input sees cells drawn for an
// earlier one.
void CheckManager(const ZoneTileScriptableObject& table) {
  engine::Engine e;
  auto& zones = e.scene().CreateGameObject("Zones").AddComponent<ZoneTileManager>();
  zones.Use(table);
  // Taken right after Use and before any frame is drawn; the last check compares against this
  // copy.
  const Contents authored = Of(zones.tileMap);
  for (std::size_t k = 0; k < table.cachedTileBases.size(); ++k) {
    FUZZ_CHECK(zones.tileMap.GetTile(table.cachedBounds.CellAt(k)) == table.cachedTileBases[k], "the layer starts with its authored content");
  }
  // An upper bound and not an equality, so a box cell that holds no tile may be absent from the
  // layer.
  FUZZ_CHECK(zones.tileMap.size() <= table.cachedTileBases.size(), "the layer starts with nothing else");

  for (const auto& [level, cells] : table.dictionary) {
    zones.ShowZone(level);
    // Read after the first ShowZone, which may change the layer; only the repeated call has to
    // leave the version alone.
    const auto version = zones.tileMap.version();
    zones.ShowZone(level);
    FUZZ_CHECK(zones.tileMap.version() == version, "a frame shown twice is shown once");
    for (engine::TilePosition p : cells) FUZZ_CHECK(zones.tileMap.GetTile(p) == table.zoneTileBase, "every cell of the frame is drawn");
  }
  zones.ShowAllZones();
  zones.ResetAllZones();
  // A reset need not clear cells outside the box, but whatever stays there must be the frame
  // picture.
  for (const auto& [p, tile] : zones.tileMap) {
    if (table.cachedBounds.Contains(p)) continue;
    FUZZ_CHECK(tile == table.zoneTileBase, "outside the box only frames remain");
  }
  Contents inside;
  for (const auto& entry : zones.tileMap) {
    if (table.cachedBounds.Contains(entry.first)) inside.push_back(entry);
  }
  // Compares order as well as content, so the layer must list its cells in the same order as
  // before the drawing. The copy was taken of the whole layer, so an authored tile outside the box
  // would fail here too.
  FUZZ_CHECK(inside == authored, "a reset puts back exactly the authored content inside its box");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ZoneTableLoadResult first = LoadZoneTableFromText(std::string(fuzz::Text(data, size)), kFile);
  for (const std::string& p : first.problems) FUZZ_CHECK(fuzz::StartsWith(p, kFile + ": "), "a problem names the file");
  // A faulty input is a valid outcome and ends here; the round trip and the manager need a clean
  // table.
  if (!first.problems.empty()) {
    FUZZ_CHECK(first.table.dictionary.empty() && first.table.cachedTileBases.empty(), "a faulty table is empty");
    FUZZ_CHECK(first.table.cachedBounds == engine::TileBounds{}, "a faulty table has no authored box");
    return 0;
  }
  FUZZ_CHECK(first.table.cachedTileBases.size() == first.table.cachedBounds.CellCount(), "one authored tile per cell of the box");

  const std::string written = ZoneTableToText(first.table);
  const ZoneTableLoadResult second = LoadZoneTableFromText(written, kFile);
  FUZZ_CHECK(second.problems.empty(), "the written table reads back clean");
  FUZZ_CHECK(second.table.zoneTileBase == first.table.zoneTileBase, "the picture survives the round trip");
  FUZZ_CHECK(second.table.dictionary == first.table.dictionary, "frames survive the round trip");
  FUZZ_CHECK(second.table.cachedBounds == first.table.cachedBounds, "the box survives the round trip");
  FUZZ_CHECK(second.table.cachedTileBases == first.table.cachedTileBases, "the authored tiles survive the round trip");
  // Compares two written texts, not the input, whose layout may differ from what the writer
  // produces.
  FUZZ_CHECK(ZoneTableToText(second.table) == written, "writing is stable after one round trip");

  CheckManager(first.table);
  return 0;
}
