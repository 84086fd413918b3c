// The road table: any text loads without crashing, every fault names the file and leaves no road at all,
// a clean table writes and reads back equal and stable, and the road manager draws exactly its roads.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "levelmap/RoadTileFile.h"
#include "levelmap/RoadTileManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace {

// Loads the input as a road table and stops early if any problem was reported, after checking that
// nothing of it was kept. A clean table is written, reloaded and compared, then passed to
// CheckManager. That draws each road through a RoadTileManager in a fresh engine and recomputes
// the tile shapes on a copy.
const std::string kFile = "fuzz.json";

using Contents = std::vector<std::pair<engine::TilePosition, std::string>>;

// Copies a layer into a list of position and picture pairs, in iteration order, so that two layers
// can be compared with ==.
Contents Of(const engine::TileLayer& layer) { return {layer.begin(), layer.end()}; }

void CheckManager(const RoadTileScriptableObject& table) {
  engine::Engine e;
  auto& roads = e.scene().CreateGameObject("Roads").AddComponent<RoadTileManager>();
  roads.Use(table);
  FUZZ_CHECK(roads.tileMap.empty(), "no road is drawn before one is shown");
  for (const auto& [level, road] : table.dictionary) {
    roads.ClearAllTiles();
    // Taken after the clear, so only ShowRoad's own change is counted: from 5, the version may be
    // 5 or 6 afterwards.
    const auto cleared = roads.tileMap.version();
    roads.ShowRoad(level);
    const Contents once = Of(roads.tileMap);
    const auto version = roads.tileMap.version();
    roads.ShowRoad(level);
    FUZZ_CHECK(Of(roads.tileMap) == once && roads.tileMap.version() == version, "a road shown twice is shown once");
    FUZZ_CHECK(version <= cleared + 1, "a road is drawn in one change");
    std::size_t shaped = 0;
    for (const RoadTile& t : road) {
      if (t.TileType == RoadTileType::None) continue;
      ++shaped;
      FUZZ_CHECK(roads.tileMap.HasTile(t.Position), "every shaped tile of the road is drawn");
    }
    // At most, not equal: two shaped tiles listed at one position count twice in shaped but fill a
    // single cell.
    FUZZ_CHECK(roads.tileMap.size() <= shaped, "nothing but the road is drawn");
  }
  roads.ShowAllRoad();
  roads.ClearAllTiles();
  FUZZ_CHECK(roads.tileMap.empty(), "clearing leaves no road");

  // Every listed tile takes the shape of what is painted under it.
  RoadTileScriptableObject authored = table;
  // Runs on the copy, so table still holds the painted layer as loaded for the comparison below.
  authored.UpdateAllRoadType();
  for (const auto& [level, road] : authored.dictionary) {
    for (const RoadTile& t : road) {
      const std::string& painted = table.tileMap.GetTile(t.Position);
      const auto shape = static_cast<std::size_t>(t.TileType);
      const auto& bases = authored.roadTileBases;
      const bool known = std::find(bases.begin(), bases.end(), painted) != bases.end();
      // None is right only if the painted picture is not among the bases. Otherwise the shape is
      // an index: shape 3 needs bases[3] to equal the picture. The range test comes first, so too
      // large a shape fails before it is used as an index.
      FUZZ_CHECK(t.TileType == RoadTileType::None ? !known : shape < kRoadTileShapeCount && bases[shape] == painted,
                 "a road tile's shape is the picture painted under it");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RoadTableLoadResult first = LoadRoadTableFromText(std::string(fuzz::Text(data, size)), kFile);
  for (const std::string& p : first.problems) FUZZ_CHECK(fuzz::StartsWith(p, kFile + ": "), "a problem names the file");
  if (!first.problems.empty()) {
    FUZZ_CHECK(first.table.dictionary.empty() && first.table.tileMap.empty(), "a faulty table has no roads");
    FUZZ_CHECK(first.table.roadTileBases == RoadTileScriptableObject::DefaultRoadTileBases(), "a faulty table keeps the default pictures");
    return 0;
  }

  const std::string written = RoadTableToText(first.table);
  const RoadTableLoadResult second = LoadRoadTableFromText(written, kFile);
  FUZZ_CHECK(second.problems.empty(), "the written table reads back clean");
  FUZZ_CHECK(second.table.roadTileBases == first.table.roadTileBases, "pictures survive the round trip");
  FUZZ_CHECK(second.table.dictionary == first.table.dictionary, "roads survive the round trip");
  FUZZ_CHECK(Of(second.table.tileMap) == Of(first.table.tileMap), "the painted layer survives the round trip");
  // Compares the text as well as the fields, so equal tables that are written differently also
  // fail.
  FUZZ_CHECK(RoadTableToText(second.table) == written, "writing is stable after one round trip");

  CheckManager(first.table);
  return 0;
}
