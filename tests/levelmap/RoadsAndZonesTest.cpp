/*
 * Follows road and zone-frame tables from levels to drawn tiles. Text or a file is parsed into a
 * table plus a list of problems, a manager takes the table through Use or Load and paints entries
 * onto its TileLayer, and DeriveRoadsAndZones builds the same tables from a list of levels. The
 * derivation tests share one geometry: slots stand 4 tiles apart, a cell is the 5 by 5 tiles round
 * its slot, and a frame lies 3 tiles from the nearest centre. Entries are keyed by the branch
 * level's number. A zone reset relies on the box stored in the table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "levelmap/CatalogueFile.h"
#include "levelmap/RoadTileFile.h"
#include "levelmap/LevelMapLayout.h"
#include "levelmap/RoadTileManager.h"
#include "levelmap/RoadTileTableReader.h"
#include "levelmap/RoadZoneDerivation.h"
#include "levelmap/ZoneTileFile.h"
#include "levelmap/ZoneTileManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

using engine::TileBounds;
using engine::TileLayer;
using engine::TilePosition;

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(TEST_DATA_DIR) + "/levelmap";

using Cells = std::vector<TilePosition>;
using LayerContents = std::vector<std::pair<TilePosition, std::string>>;

// Copies the tiles in the layer's own iteration order, which the expected lists have to follow:
// higher rows first, then left to right, so (0, -2) comes before (0, -3), and (0, -3) before (1,
// -3).
LayerContents Contents(const TileLayer& layer) { return {layer.begin(), layer.end()}; }

// Lays the slots out six to a row, 4 tiles apart and centred on x = 0, with later rows lower. Slot
// 15 is column 3 of row 2, which gives ((3 - 2.5) * 4, -2 * 4) = (2, -8). The positions written
// out in the derivation tests depend on this grid.
std::vector<engine::Vec2> GridPoints(std::size_t slots) {
  std::vector<engine::Vec2> points;
  for (std::size_t i = 0; i < slots; ++i) {
    // The division i / 6 is made on integers before the cast, so slots 6 to 11 all get y = -4.
    // Dividing as floats would make the rows slope.
    points.push_back({(static_cast<float>(i % 6) - 2.5f) * 4.0f, -static_cast<float>(i / 6) * 4.0f});
  }
  return points;
}

// Gives each caller a fresh copy, so a test may damage its list without touching another's. The
// check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
std::vector<Level> FixtureList() {
  CatalogueLoadResult c = LoadCatalogueFile(kData + "/roads_zones_catalogue.json");
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list. The same pattern is used wherever a problem list should be empty.
  EXPECT_TRUE(c.problems.empty()) << c.problems.front();
  return c.catalogue.list;
}

// Reads in binary so that comparisons are made on the exact bytes. A file that cannot be opened
// gives an empty string, which then fails the comparison with the generated text.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Contains(const Cells& cells, TilePosition p) { return std::find(cells.begin(), cells.end(), p) != cells.end(); }

// Counts a diagonal step as one, so the tiles within a given distance form a square: distance 2
// gives a 5 by 5 cell, and distance 3 gives the ring of 7 * 7 - 5 * 5 = 24 tiles round it.
int Distance(TilePosition a, TilePosition b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// A frame tile lies outside every cell (the tiles within 2 of its centre) and touches at least one.
void ExpectFrameOf(const Cells& frame, const Cells& centres) {
  // An empty frame passes here without a single check, so callers also compare the number of
  // tiles.
  for (TilePosition p : frame) {
    // The start value is far beyond any distance on the test map, so a tile compared with no
    // centres at all fails instead of passing.
    int nearest = 1 << 20;
    for (TilePosition c : centres) nearest = std::min(nearest, Distance(p, c));
    EXPECT_EQ(nearest, 3) << p.x << "," << p.y;
  }
}

// Two roads (one with a corner, and a tile still unshaped) and two frames, with authored content in a box
// that also holds the frame of 7.
struct TablesFixture : ::testing::Test {
  engine::Engine e;
  RoadTileManager* roads = nullptr;
  ZoneTileManager* zones = nullptr;

  // Both managers get their tables here, before a test body runs, because the Show calls look
  // their entries up in them.
  void SetUp() override {
    engine::GameObject& go = e.scene().CreateGameObject("LevelMapTiles");
    roads = &go.AddComponent<RoadTileManager>();
    zones = &go.AddComponent<ZoneTileManager>();
    RoadTileScriptableObject r;
    r.dictionary[7] = {{{0, -2}, RoadTileType::Vertical}, {{0, -3}, RoadTileType::RightUp}, {{1, -3}, RoadTileType::Horizontal}};
    r.dictionary[12] = {{{5, 0}, RoadTileType::Horizontal}, {{6, 0}, RoadTileType::None}};
    roads->Use(r);
    ZoneTileScriptableObject z;
    z.dictionary[7] = {{2, -3}, {2, -4}};
    // This frame lies outside the box below, which lets the reset test tell wiping the box from
    // wiping the whole layer.
    z.dictionary[12] = {{9, 9}};
    // The values are xMin, yMin, sizeX and sizeY, so the box covers x 0 to 2 and y -4 to -3. The
    // names run row by row from the lowest: index 3 is (0, -3) and index 4 is (1, -3).
    z.cachedBounds = {0, -4, 3, 2};
    z.cachedTileBases = {"", "", "", "map_zone_frame", "map_zone_frame", ""};  // row -4, then row -3
    zones->Use(z);
  }
};

}  // namespace

TEST_F(TablesFixture, ARoadDrawsExactlyItsOwnTilesInOneChangeAndAgainIsNoChange) {
  EXPECT_TRUE(roads->tileMap.empty());
  roads->ShowRoad(7);
  // Three tiles were set but the version rose by one, so whoever watches the version sees the road
  // appear as a single change.
  EXPECT_EQ(roads->tileMap.version(), 1u);
  const LayerContents road7 = {{{0, -2}, "map_road_5"}, {{0, -3}, "map_road_1"}, {{1, -3}, "map_road_4"}};
  EXPECT_EQ(Contents(roads->tileMap), road7);

  roads->ShowRoad(7);
  roads->ShowRoad(99);  // no such road
  EXPECT_EQ(Contents(roads->tileMap), road7);
  EXPECT_EQ(roads->tileMap.version(), 1u);

  roads->ShowRoad(12);
  EXPECT_EQ(roads->tileMap.GetTile({5, 0}), "map_road_4");
  EXPECT_FALSE(roads->tileMap.HasTile({6, 0})) << "a tile without a shape has no picture";
  // Road 7 keeps its three tiles and road 12 adds one, since its second tile has no shape: 3 + 1 =
  // 4.
  EXPECT_EQ(roads->tileMap.size(), 4u);
}

TEST_F(TablesFixture, AZoneFrameDrawsItsCellsOverTheAuthoredContentAndAgainIsNoChange) {
  const LayerContents authored = {{{0, -3}, "map_zone_frame"}, {{1, -3}, "map_zone_frame"}};
  EXPECT_EQ(Contents(zones->tileMap), authored) << "the layer starts with its authored content";
  // Taking over the table has already painted the authored tiles, so the version is read here and
  // not assumed to be 0.
  const auto start = zones->tileMap.version();

  zones->ShowZone(7);
  const LayerContents with7 = {{{0, -3}, "map_zone_frame"}, {{1, -3}, "map_zone_frame"}, {{2, -3}, "map_zone_frame"}, {{2, -4}, "map_zone_frame"}};
  EXPECT_EQ(Contents(zones->tileMap), with7);
  EXPECT_EQ(zones->tileMap.version(), start + 1);
  zones->ShowZone(7);
  zones->ShowZone(99);
  EXPECT_EQ(Contents(zones->tileMap), with7);
  EXPECT_EQ(zones->tileMap.version(), start + 1);
}

TEST_F(TablesFixture, DataDeletionLeavesNoRoadAndOnlyTheAuthoredZoneContent) {
  const LayerContents authored = Contents(zones->tileMap);
  roads->ShowAllRoad();
  zones->ShowAllZones();
  EXPECT_EQ(roads->tileMap.size(), 4u);
  // Two authored tiles, two of frame 7 and one of frame 12 make 5, as none of them share a
  // position.
  EXPECT_EQ(zones->tileMap.size(), 5u);

  roads->ClearAllTiles();
  zones->ResetAllZones();
  EXPECT_TRUE(roads->tileMap.empty());
  // Frame 7 lies in the box and is gone, the authored tiles are painted again, and (9, 9) stays.
  // It leads the list because its row is the highest.
  EXPECT_EQ(Contents(zones->tileMap), (LayerContents{{{9, 9}, "map_zone_frame"}, authored[0], authored[1]}))
      << "only frames inside the authored box are wiped";
}

TEST_F(TablesFixture, TheManagersAreFoundInTheSceneAndForgottenWithIt) {
  EXPECT_EQ(RoadTileManager::Instance(), roads);
  EXPECT_EQ(ZoneTileManager::Instance(&e.scene()), zones);
  // The fixture's roads and zones pointers are not used after this call; only the lookups are, and
  // they must answer null rather than return a manager of the cleared scene.
  e.scene().Clear();
  EXPECT_EQ(RoadTileManager::Instance(), nullptr);
  EXPECT_EQ(ZoneTileManager::Instance(), nullptr);
}

// The place of a picture in roadTileBases is the numeric value of its shape, so reordering either
// the enum or the default pictures breaks the lookup.
TEST(RoadTableTests, EachOfTheSixPicturesGivesItsShapeAndAnyOtherTileNone) {
  RoadTileScriptableObject table;
  // Replaces the horizontal picture, so the test shows that the lookup uses the table's own names
  // and not the defaults.
  table.roadTileBases[4] = "map_road_h";
  for (std::size_t i = 0; i < kRoadTileShapeCount; ++i) {
    EXPECT_EQ(table.GetRoadTypeFromTileBase(table.roadTileBases[i]), static_cast<RoadTileType>(i)) << i;
  }
  struct Case {
    TilePosition at;
    const char* painted;  // nullptr: nothing painted there
    RoadTileType shape;
  };
  const Case cases[] = {
      {{0, 0}, "map_road_1", RoadTileType::RightUp},
      {{1, 0}, "map_road_h", RoadTileType::Horizontal},
      {{2, 0}, "map_road_4", RoadTileType::None},  // no longer the horizontal picture
      {{3, 0}, "map_zone_frame", RoadTileType::None},
      {{4, 0}, nullptr, RoadTileType::None},
  };
  for (const Case& c : cases) {
    if (c.painted) table.tileMap.SetTile(c.at, c.painted);
    // Every tile starts as Vertical, a shape no case expects, so a tile that UpdateAllRoadType
    // skipped would be noticed. The x coordinate doubles as the key, which gives each case a road
    // of its own.
    table.dictionary[c.at.x].push_back({c.at, RoadTileType::Vertical});
  }
  table.UpdateAllRoadType();
  for (const Case& c : cases) EXPECT_EQ(table.dictionary[c.at.x].front().TileType, c.shape) << (c.painted ? c.painted : "empty cell");
  EXPECT_EQ(table.GetRoadTypeFromTileBase(""), RoadTileType::None);
}

// Runs each broken text through the loader and expects three things: messages that start with the
// file name, one that names the place, and a table with nothing left of the parts that were
// readable.
TEST(RoadTableTests, BrokenTextsNameTheFileAndPlaceAndGiveAnEmptyTable) {
  const std::string bases = R"("roadTileBases": ["a", "b", "c", "d", "e", "f"])";
  struct Case {
    std::string text;
    std::string place;
  };
  // Places are written as paths into the JSON, with list indexes counted from 0. The keys "1" and
  // "01" both mean level 1, and the clash is expected at "1" although it stands first in the text.
  // In the nesting case the 17th bracket is the first beyond 16 levels. The last case passes the
  // size limit through padding alone, as its JSON is well formed.
  const std::vector<Case> cases = {
      {"{\"dictionary\": {", "not valid JSON"},
      {"[]", "must be a JSON object"},
      {"{" + bases + "}", "/: has no \"dictionary\""},
      {R"({"dictionary": []})", "/dictionary:"},
      {R"({"dictionary": {"x1": []}})", "/dictionary/x1:"},
      {R"({"dictionary": {"1": [{"position": [0, 0], "type": "Vertical"}], "01": []}})", "/dictionary/1: level 1 has a road already"},
      {R"({"dictionary": {"3": [{"position": [0], "type": "Vertical"}]}})", "/dictionary/3/0/position:"},
      {R"({"dictionary": {"3": [{"position": [0, 1.5], "type": "Vertical"}]}})", "/dictionary/3/0/position:"},
      {R"({"dictionary": {"3": [{"position": [0, 99999999], "type": "Vertical"}]}})", "/dictionary/3/0/position:"},
      {R"({"dictionary": {"3": [{"position": [0, 0], "type": "Vertical"}, {"position": [0, 1], "type": "Diagonal"}]}})", "/dictionary/3/1/type:"},
      {R"({"dictionary": {"3": [{"position": [0, 0]}]}})", "/dictionary/3/0:"},
      {R"({"dictionary": {"3": [{"position": [0, 0], "type": "Vertical"}, {"position": [0, 0], "type": "RightUp"}]}})", "/dictionary/3/1/position: this cell is in the road already"},
      {R"({"roadTileBases": ["a", "b"], "dictionary": {}})", "/roadTileBases:"},
      {R"({"roadTileBases": ["a", "b", "c", "d", "a", "f"], "dictionary": {}})", "/roadTileBases/4: the same picture as the shape RightDown"},
      {R"({"roadTileBases": ["a", "b", "c", "d", 5, "f"], "dictionary": {}})", "/roadTileBases/4:"},
      {"{" + bases + R"(, "dictionary": {}, "tileMap": [{"position": [1, 1]}]})", "/tileMap/0:"},
      {"{" + bases + R"(, "dictionary": {}, "tileMap": [{"position": [1, 1], "tile": "a"}, {"position": [1, 1], "tile": "b"}]})", "/tileMap/1/position:"},
      {std::string(20, '[') + std::string(20, ']'), "line 1, column 17: nested deeper than 16 levels"},
      {"{\"dictionary\": {}, \"pad\": \"" + std::string(kTileTableMaxBytes, ' ') + "\"}", "larger than"},
  };
  for (const Case& c : cases) {
    const RoadTableLoadResult r = LoadRoadTableFromText(c.text, "roads_case.json");
    // The cut to 80 characters keeps the oversized case from filling the output.
    ASSERT_FALSE(r.problems.empty()) << c.text.substr(0, 80);
    // A result of 0 from rfind with start 0 means that the message begins with the given text.
    EXPECT_EQ(r.problems[0].rfind("roads_case.json: ", 0), 0u) << r.problems[0];
    // Looks through all problems because one broken text may yield several, and the wanted one
    // need not come first.
    const bool named = std::any_of(r.problems.begin(), r.problems.end(), [&](const std::string& p) { return p.find(c.place) != std::string::npos; });
    EXPECT_TRUE(named) << "wanted '" << c.place << "' in: " << r.problems[0];
    EXPECT_TRUE(r.table.dictionary.empty()) << c.text.substr(0, 80);
    EXPECT_TRUE(r.table.tileMap.empty());
    // The pictures fall back to the default six, even where the text supplied a valid list of its
    // own.
    EXPECT_EQ(r.table.roadTileBases, RoadTileScriptableObject::DefaultRoadTileBases());
  }
}

TEST(ZoneTableTests, BrokenTextsNameTheFileAndPlaceAndGiveAnEmptyTable) {
  struct Case {
    std::string text;
    std::string place;
  };
  // A box and its names depend on each other: 2 by 2 needs exactly 4 names, so three are refused,
  // and the box may not come without a list. An empty cell is written as null, while an empty
  // string is an error. A box of 1000 by 1000, a million cells, is over the limit.
  const std::vector<Case> cases = {
      {"{\"dictionary\": {\"1\": [[0, 0]]", "not valid JSON"},
      {R"({"zoneTileBase": ""})", "/zoneTileBase:"},
      {R"({"dictionary": {"2": [[0, 0], [1, "1"]]}})", "/dictionary/2/1:"},
      {R"({"dictionary": {"2": {"x": 1}}})", "/dictionary/2:"},
      {R"({"dictionary": {}, "cachedBounds": {"xMin": 0, "yMin": 0, "sizeX": 1, "sizeY": 1}})", "/cachedBounds: the box and its tiles come together"},
      {R"({"dictionary": {}, "cachedBounds": {"xMin": 0, "yMin": 0, "sizeX": -1, "sizeY": 1}, "cachedTileBases": []})", "/cachedBounds/sizeX:"},
      {R"({"dictionary": {}, "cachedBounds": {"xMin": 0, "yMin": 0, "sizeY": 1}, "cachedTileBases": []})", "/cachedBounds/sizeX: missing"},
      {R"({"dictionary": {}, "cachedBounds": {"xMin": 0, "yMin": 0, "sizeX": 1000, "sizeY": 1000}, "cachedTileBases": []})", "/cachedBounds: a box of more than"},
      {R"({"dictionary": {}, "cachedBounds": {"xMin": 0, "yMin": 0, "sizeX": 2, "sizeY": 2}, "cachedTileBases": [null, "a", null]})", "/cachedTileBases: expected a list of 4"},
      {R"({"dictionary": {}, "cachedBounds": {"xMin": 0, "yMin": 0, "sizeX": 2, "sizeY": 1}, "cachedTileBases": [null, ""]})", "/cachedTileBases/1:"},
  };
  for (const Case& c : cases) {
    const ZoneTableLoadResult r = LoadZoneTableFromText(c.text, "zones_case.json");
    ASSERT_FALSE(r.problems.empty()) << c.text;
    EXPECT_EQ(r.problems[0].rfind("zones_case.json: ", 0), 0u) << r.problems[0];
    const bool named = std::any_of(r.problems.begin(), r.problems.end(), [&](const std::string& p) { return p.find(c.place) != std::string::npos; });
    EXPECT_TRUE(named) << "wanted '" << c.place << "' in: " << r.problems[0];
    EXPECT_TRUE(r.table.dictionary.empty()) << c.text;
    EXPECT_EQ(r.table.cachedBounds, TileBounds{});
    EXPECT_TRUE(r.table.cachedTileBases.empty());
    EXPECT_EQ(r.table.zoneTileBase, "map_zone_frame");
  }
}

// Here the messages carry the full path that was passed in. A directory, an unreadable file and a
// bad entry each give their own wording.
TEST(TileTableFileTests, FilesThatCannotBeTablesAreRefusedByName) {
  struct Case {
    std::string path;
    std::string problem;
  };
  const std::vector<Case> roadCases = {
      {kData, kData + ": is a directory"},
      {kData + "/roads_missing.json", kData + "/roads_missing.json: cannot be read"},
      {kData + "/roads_unknown_type.json", kData + "/roads_unknown_type.json: /dictionary/14/1/type: unknown road shape"},
  };
  for (const Case& c : roadCases) {
    const RoadTableLoadResult r = LoadRoadTableFile(c.path);
    ASSERT_EQ(r.problems.size(), 1u) << c.path;
    EXPECT_EQ(r.problems[0].rfind(c.problem, 0), 0u) << r.problems[0];
    EXPECT_TRUE(r.table.dictionary.empty());
  }
  const ZoneTableLoadResult z = LoadZoneTableFile(kData + "/zones_wrong_types.json");
  // Two problems in one file show that the zone loader goes on after the first bad entry, while
  // the dictionary still comes back empty.
  ASSERT_EQ(z.problems.size(), 2u);
  EXPECT_EQ(z.problems[0].rfind(kData + "/zones_wrong_types.json: /dictionary/14/1: expected a cell", 0), 0u) << z.problems[0];
  EXPECT_EQ(z.problems[1].rfind(kData + "/zones_wrong_types.json: /cachedTileBases/1: expected a picture name", 0), 0u) << z.problems[1];
  EXPECT_TRUE(z.table.dictionary.empty());
  // With at(0), an empty problem list throws and fails the test, where indexing would be
  // undefined.
  EXPECT_TRUE(LoadZoneTableFile(kData).problems.at(0).find("is a directory") != std::string::npos);
}

TEST(TileTableFileTests, ManagersGivenABrokenFileDrawNothingAndSayWhy) {
  engine::Engine e;
  engine::GameObject& go = e.scene().CreateGameObject("LevelMapTiles");
  auto& roads = go.AddComponent<RoadTileManager>();
  auto& zones = go.AddComponent<ZoneTileManager>();
  EXPECT_FALSE(roads.Load(kData + "/roads_unknown_type.json"));
  EXPECT_FALSE(zones.Load(kData + "/zones_wrong_types.json"));
  EXPECT_FALSE(roads.problems.empty());
  EXPECT_FALSE(zones.problems.empty());
  // Level 14 is the entry with the bad tile in both files. The fault sits at index 1, so a loader
  // that kept the readable first tile would draw something here.
  roads.ShowRoad(14);
  zones.ShowZone(14);
  zones.ResetAllZones();
  EXPECT_TRUE(roads.tileMap.empty());
  EXPECT_TRUE(zones.tileMap.empty());
}

// Compares the derived tables with positions worked out by hand from GridPoints, so a change to
// that grid or to the fixture catalogue means working them out again.
TEST(RoadZoneDerivationTests, FixtureCatalogueGivesCornerAndStraightRoadsZoneAndSecretFramesAndTheStartingFrame) {
  const std::vector<Level> list = FixtureList();
  const DerivedRoadsAndZones d = DeriveRoadsAndZones(list, GridPoints(list.size()));
  EXPECT_TRUE(d.problems.empty()) << d.problems.front();

  // Level "2" (slot 1, at (-6, 0)) leaves downward for slot 15 at (2, -8): down to row 2, then right.
  std::vector<RoadTile> corner;
  // The road starts at y = -2 and not at 0, because it begins on the edge tile of the cell round
  // (-6, 0). It ends at x = 0 in the same way, on the left edge of the cell round (2, -8). That
  // makes 6 + 1 + 6 = 13 tiles.
  for (int y = -2; y >= -7; --y) corner.push_back({{-6, y}, RoadTileType::Vertical});
  corner.push_back({{-6, -8}, RoadTileType::RightUp});
  for (int x = -5; x <= 0; ++x) corner.push_back({{x, -8}, RoadTileType::Horizontal});
  EXPECT_EQ(d.roads.dictionary.at(2), corner);
  // Level "4" (slot 16) to the secret level beside it: the one tile between the two cells.
  EXPECT_EQ(d.roads.dictionary.at(4), (std::vector<RoadTile>{{{8, -8}, RoadTileType::Horizontal}}));
  EXPECT_EQ(d.roads.dictionary.size(), 2u);

  // The zone of slot 15 is slots 15, 16, 21 and 22 (22 reached through a neighbour's list), never the
  // secret slot 17 beside it: its frame rings the four cells as one.
  const Cells& zone = d.zones.dictionary.at(2);
  EXPECT_EQ(zone.size(), 40u);  // the ring round one 9 by 9 block
  // Two opposite corners, then the middle of the top, bottom and left sides. The middles lie level
  // with the gap between two centres, where frames drawn cell by cell would leave or cross the
  // outline.
  for (TilePosition p : {TilePosition{-1, -5}, TilePosition{9, -15}, TilePosition{4, -5}, TilePosition{4, -15}, TilePosition{-1, -10}}) {
    EXPECT_TRUE(Contains(zone, p)) << p.x << "," << p.y;
  }
  // Tiles of a separate frame for each cell would fail here: (5, -8) is 3 from the centre (2, -8)
  // but only 1 from (6, -8).
  ExpectFrameOf(zone, {{2, -8}, {6, -8}, {2, -12}, {6, -12}});
  const Cells& secret = d.zones.dictionary.at(4);
  EXPECT_EQ(secret.size(), 24u);
  ExpectFrameOf(secret, {{10, -8}});

  // The starting frame rings slots 0 and 1; the box holds every frame so a reset wipes them all.
  const TileBounds& box = d.zones.cachedBounds;
  // The starting frame reaches x = -13 and y = 3, the secret frame x = 13, and the zone frame y =
  // -15. Both ends count, so the size is 13 + 13 + 1 = 27 by 15 + 3 + 1 = 19.
  EXPECT_EQ(box, (TileBounds{-13, -15, 27, 19}));
  // Stops the test on a mismatch, because the loop below indexes the names by the cell count of
  // the box.
  ASSERT_EQ(d.zones.cachedTileBases.size(), box.CellCount());
  Cells authored;
  for (std::size_t k = 0; k < box.CellCount(); ++k) {
    if (!d.zones.cachedTileBases[k].empty()) authored.push_back(box.CellAt(k));
  }
  // Two neighbouring cells cover 9 by 5 tiles, and the ring round them has 11 * 7 - 9 * 5 = 32.
  EXPECT_EQ(authored.size(), 32u);
  ExpectFrameOf(authored, {{-10, 0}, {-6, 0}});
  for (const auto& [key, cells] : d.zones.dictionary) {
    for (TilePosition p : cells) EXPECT_TRUE(box.Contains(p));
  }
}

// Each case damages one field of the fixture and expects exactly one problem, so a fault in one
// branch must not set off reports about others.
TEST(RoadZoneDerivationTests, BranchesThatCannotBeDrawnAreReportedAndTheRestIsKept) {
  struct Case {
    const char* what;
    void (*change)(std::vector<Level>&);
    const char* problem;
    bool keepsRoad2;
    bool keepsZone2;
    // Defaults to true because only the case that renames slot 16 costs road 4.
    bool keepsRoad4 = true;
  };
  // Slot 13 stands at (-6, -8), right on the corner of road 2; that crossing is reported but the
  // road is kept. A wrong side costs only the road, since the frame does not depend on it. A name
  // without a number or a missing target costs both. When two branches claim the number 2, slot 1
  // keeps it and slot 16 gets no entry.
  const Case cases[] = {
      {"crossed cell", [](std::vector<Level>& l) { l[13].occupy = true; l[13].levelName = "9"; },
       "index 1 (level \"2\"): the road crosses the cell of index 13 (level \"9\")", true, true},
      {"pointing away", [](std::vector<Level>& l) { l[1].branchDirection = static_cast<int>(ConnectionDirection::Up); },
       "index 1 (level \"2\"): the branch's target does not lie beyond", false, true},
      {"no side", [](std::vector<Level>& l) { l[1].branchDirection = 0; }, "index 1 (level \"2\"): branchDirection names no side", false, true},
      {"name", [](std::vector<Level>& l) { l[1].levelName = "two"; }, "index 1 (level \"two\"): a branch level's name must be a decimal integer", false, false},
      {"same number", [](std::vector<Level>& l) { l[16].levelName = "2"; }, "index 16 (level \"2\"): another branch level has the number 2", true, true, false},
      {"target", [](std::vector<Level>& l) { l[1].branchIndex = 40; }, "index 1 (level \"2\"): the branch's target, index 40, is not a level", false, false},
      {"no start", [](std::vector<Level>& l) { l[0].originalIndex = 9; }, "no level has originalIndex 0", true, true},
  };
  for (const Case& c : cases) {
    std::vector<Level> list = FixtureList();
    c.change(list);
    const DerivedRoadsAndZones d = DeriveRoadsAndZones(list, GridPoints(list.size()));
    ASSERT_EQ(d.problems.size(), 1u) << c.what;
    EXPECT_EQ(d.problems[0].rfind(c.problem, 0), 0u) << d.problems[0];
    EXPECT_EQ(d.roads.dictionary.count(2) == 1, c.keepsRoad2) << c.what;
    EXPECT_EQ(d.zones.dictionary.count(2) == 1, c.keepsZone2) << c.what;
    EXPECT_EQ(d.roads.dictionary.count(4) == 1, c.keepsRoad4) << c.what;
  }
  const std::vector<Level> list = FixtureList();
  // Sixteen points cover slots 0 to 15, so the branch at slot 16 has no place to start from.
  const DerivedRoadsAndZones fewPoints = DeriveRoadsAndZones(list, GridPoints(16));
  EXPECT_EQ(fewPoints.problems.at(0), "the map has 16 coordinate points for 24 slots");
  EXPECT_EQ(fewPoints.roads.dictionary.count(4), 0u) << "slot 16 has no point";
}

// Sends derived tables through save and load, then checks that a manager fed from the written file
// can show and reset them.
TEST(RoadZoneDerivationTests, WrittenTablesReadBackEqualAndDriveTheManagers) {
  const std::vector<Level> list = FixtureList();
  DerivedRoadsAndZones d = DeriveRoadsAndZones(list, GridPoints(list.size()));
  // Adds a painted tile so that the round trip covers the road table's tileMap as well as its
  // dictionary.
  d.roads.tileMap.SetTile({3, 3}, "map_road_2");
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("roads-zones-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string roadPath = (dir / "roads.json").string();
  const std::string zonePath = (dir / "zones.json").string();
  std::string error;
  ASSERT_TRUE(SaveRoadTable(roadPath, d.roads, &error)) << error;
  ASSERT_TRUE(SaveZoneTable(zonePath, d.zones, &error)) << error;

  const RoadTableLoadResult roads = LoadRoadTableFile(roadPath);
  const ZoneTableLoadResult zones = LoadZoneTableFile(zonePath);
  EXPECT_TRUE(roads.problems.empty()) << roads.problems.front();
  EXPECT_TRUE(zones.problems.empty()) << zones.problems.front();
  EXPECT_EQ(roads.table.dictionary, d.roads.dictionary);
  EXPECT_EQ(Contents(roads.table.tileMap), Contents(d.roads.tileMap));
  EXPECT_EQ(zones.table.dictionary, d.zones.dictionary);
  EXPECT_EQ(zones.table.cachedBounds, d.zones.cachedBounds);
  EXPECT_EQ(zones.table.cachedTileBases, d.zones.cachedTileBases);
  // Writing the loaded table again must give the same bytes, so the text form is stable and the
  // load has dropped nothing that the writer puts out.
  EXPECT_EQ(RoadTableToText(roads.table), ReadText(roadPath));
  EXPECT_EQ(ZoneTableToText(zones.table), ReadText(zonePath));

  // Every frame shown and then a data deletion: the layer is the starting frame again, exactly.
  engine::Engine e;
  auto& manager = e.scene().CreateGameObject("Zones").AddComponent<ZoneTileManager>();
  ASSERT_TRUE(manager.Load(zonePath));
  const LayerContents start = Contents(manager.tileMap);
  EXPECT_EQ(start.size(), 32u);
  manager.ShowAllZones();
  // The shared tiles are (7, -5), (8, -5), (9, -5) and (9, -11). The starting frame ends at x = -3
  // and shares none, so the layer holds 92 tiles.
  EXPECT_EQ(manager.tileMap.size(), 32u + 40u + 24u - 4u) << "the zone's and the secret's frames share four tiles";
  manager.ResetAllZones();
  EXPECT_EQ(Contents(manager.tileMap), start);
  fs::remove_all(dir);
}

// Fails when the catalogue, the layout's points, the derivation or the text format changes without
// the two shipped tables being written again.
TEST(RoadZoneDerivationTests, ShippedTablesAreTheDerivationOfTheShippedCatalogue) {
  const CatalogueLoadResult c = LoadCatalogueFile(std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json");
  ASSERT_TRUE(c.problems.empty()) << c.problems.front();
  // The points are the shipped layout's, which designers may move.
  const LevelMapLayoutLoadResult layout = LoadLevelMapLayout(DefaultLevelMapLayoutPath());
  ASSERT_TRUE(layout.problems.empty()) << layout.problems.front();
  const DerivedRoadsAndZones d =
      DeriveRoadsAndZones(c.catalogue.list, CoordinatePointsOrDefault(layout.layout, c.catalogue.list.size()));
  EXPECT_TRUE(d.problems.empty()) << d.problems.front();
  // Compared whole but reported briefly: the files are generated, never edited by hand.
  EXPECT_TRUE(ReadText(RoadTileManager::DefaultRoadTablePath()) == RoadTableToText(d.roads))
      << RoadTileManager::DefaultRoadTablePath() << " is not the derivation of the catalogue; regenerate it";
  EXPECT_TRUE(ReadText(ZoneTileManager::DefaultZoneTablePath()) == ZoneTableToText(d.zones))
      << ZoneTileManager::DefaultZoneTablePath() << " is not the derivation of the catalogue; regenerate it";

  // And the game reads them clean, with a road and a frame for every won branch to reveal.
  engine::Engine e;
  engine::GameObject& go = e.scene().CreateGameObject("LevelMapTiles");
  auto& roads = go.AddComponent<RoadTileManager>();
  auto& zones = go.AddComponent<ZoneTileManager>();
  ASSERT_TRUE(roads.Load()) << roads.problems.front();
  ASSERT_TRUE(zones.Load()) << zones.problems.front();
  for (const Level& l : c.catalogue.list) {
    if (!l.occupy || !l.hasBranchOut) continue;
    // The derivation above reported no problem, so a branch level's name is expected to be a
    // decimal integer; stoi throws on a name that has no number. A key missing from either table
    // makes at() throw, which also fails the test.
    const int key = std::stoi(l.levelName);
    EXPECT_FALSE(roads.roadTileData.dictionary.at(key).empty()) << l.levelName;
    EXPECT_FALSE(zones.zoneTileData.dictionary.at(key).empty()) << l.levelName;
    // A tile with shape None would leave a hole in the road, because the manager draws nothing for
    // it.
    for (const RoadTile& t : roads.roadTileData.dictionary.at(key)) EXPECT_NE(t.TileType, RoadTileType::None) << l.levelName;
  }
}
