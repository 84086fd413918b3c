// The level map's layout file: the default points, the cells the catalogue makes, the reader's faults
// and the written form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levelmap/LevelMapLayout.h"

namespace {

namespace fs = std::filesystem;

using CD = ConnectionDirection;

// Joins the sides into the bit flags that Level stores in branchDirection and sourceDirection. The
// order of the arguments is lost, so any order in the expected markers comes from the code under
// test; an empty list gives 0, meaning no side.
int Sides(std::initializer_list<CD> sides) {
  int flags = 0;
  for (CD s : sides) flags |= static_cast<int>(s);
  return flags;
}

// Sets only identity and type. Branch, requirement and side fields keep the defaults of Level, and
// the tests below fill in what they need.
Level Occupied(const std::string& name, int originalIndex, LevelType type = LevelType::Normal) {
  Level l;
  l.occupy = true;
  l.levelName = name;
  l.originalIndex = originalIndex;
  l.type = type;
  return l;
}

// Every kind of marker: outgoing to a normal level (first side in the order Up, Down, Left, Right), none
// towards a secret level, incoming only with exactly two required levels, nothing for a broken branch.
std::vector<Level> MarkerList() {
  // Several tests depend on these exact nine slots and their values: the expected cells, the notes
  // and the stale-cell lines all quote them. A change here has to be carried into each.
  std::vector<Level> list(9);
  list[0] = Occupied("1", 10);
  list[0].hasBranchOut = true;
  list[0].branchIndex = 3;
  // Two sides, given in the reverse of the search order: Down comes before Right in Up, Down,
  // Left, Right, so the marker must be Down.
  list[0].branchDirection = Sides({CD::Right, CD::Down});
  list[1] = Occupied("2", 11);
  list[1].hasBranchOut = true;
  // Slot 2 is the secret level, so this branch gets no marker although it names a side.
  list[1].branchIndex = 2;
  list[1].branchDirection = Sides({CD::Right});
  list[2] = Occupied("S1", 12, LevelType::Secret);
  list[2].levelsRequire = {1};
  list[2].sourceDirection = Sides({CD::Left});
  list[3] = Occupied("3", 13);
  // Exactly two requirements, so every named side gets an incoming marker, reordered to Up, Left,
  // Right.
  list[3].levelsRequire = {0, 4};
  list[3].sourceDirection = Sides({CD::Right, CD::Left, CD::Up});
  list[4] = Occupied("4", 14);
  list[4].hasBranchOut = true;
  list[4].branchIndex = 3;
  list[4].branchDirection = Sides({CD::Left});
  list[5] = Occupied("5", 15);
  list[5].levelsRequire = {4};
  // A side is named, but a single requirement makes no incoming marker.
  list[5].sourceDirection = Sides({CD::Up});
  // slot 6 empty
  list[7] = Occupied("7", 17);
  list[7].hasBranchOut = true;
  // Outside the nine slots: no outgoing marker, and a note in the report.
  list[7].branchIndex = 40;
  list[7].branchDirection = Sides({CD::Up});
  list[8] = Occupied("8", 18);
  list[8].hasBranchOut = true;
  // The target is valid but no side is set on either end. The outgoing marker falls back to Up,
  // while the two requirements produce no incoming marker; each case adds its own note.
  list[8].branchIndex = 5;
  list[8].levelsRequire = {0, 1};
  return list;
}

// Builds an expected cell. The index is the slot in the list, originalIndex is the level's own
// number and may differ, and an empty post means no outgoing marker.
LevelCellLayout Cell(int index, int originalIndex, const std::string& name, std::vector<CD> pre,
                     std::optional<CD> post) {
  return LevelCellLayout{index, originalIndex, name, std::move(pre), post};
}

// A scratch folder of this test's own, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep test processes running at the same time out of each
    // other's folders.
    dir_ = fs::path(::testing::TempDir()) / ("layout_" + std::to_string(::getpid()) + "_" + info->name());
    // Clears what an earlier run with the same process id may have left, so the folder starts
    // empty.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    fs::remove_all(dir_, ec);
  }
  std::string File(const std::string& name, const std::string& text) const {
    const std::string path = (dir_ / name).string();
    // Binary mode keeps the byte count exact for the size limit test. The temporary stream is
    // closed at the end of this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string Path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

}  // namespace

// Columns are 4 apart and centred on x = 0, and rows go down by 4. Slot 13 is column 1 of row 2,
// so x = (1 - 2.5) * 4 = -6 and y = -8. The list and the single-point function must agree.
TEST(LevelMapLayout, DefaultPointsStandInRowsOfSixFromTheTop) {
  const std::vector<engine::Vec2> points = DefaultCoordinatePoints(14);
  ASSERT_EQ(points.size(), 14u);
  const std::pair<std::size_t, engine::Vec2> cases[] = {
      {0, {-10, 0}}, {2, {-2, 0}}, {3, {2, 0}}, {5, {10, 0}}, {6, {-10, -4}}, {11, {10, -4}}, {13, {-6, -8}}};
  for (const auto& [slot, point] : cases) {
    EXPECT_EQ(points[slot], point) << slot;
    EXPECT_EQ(DefaultCoordinatePoint(slot), point) << slot;
  }
  EXPECT_TRUE(DefaultCoordinatePoints(0).empty());
}

TEST(LevelMapLayout, RegenerateMakesACellPerOccupiedSlotWithItsMarkers) {
  const std::vector<Level> list = MarkerList();
  LevelMapLayout layout;
  // Twenty old cells against nine slots, so both leftover contents and a leftover tail would show.
  layout.levelCells.resize(20, Cell(0, 0, "stale", {}, CD::Up));  // replaced, not merged
  const LevelMapRegeneration report = RegenerateLevelMap(list, layout);

  ASSERT_EQ(layout.levelCells.size(), list.size());
  const std::optional<LevelCellLayout> expected[] = {
      Cell(0, 10, "1", {}, CD::Down),
      Cell(1, 11, "2", {}, std::nullopt),  // its branch leads to a secret level
      Cell(2, 12, "S1", {}, std::nullopt),  // one required level: no incoming marker
      Cell(3, 13, "3", {CD::Up, CD::Left, CD::Right}, std::nullopt),
      Cell(4, 14, "4", {}, CD::Left),
      Cell(5, 15, "5", {}, std::nullopt),
      std::nullopt,
      Cell(7, 17, "7", {}, std::nullopt),  // branch outside the list
      Cell(8, 18, "8", {}, CD::Up),        // a branch without a side: the marker stays unturned
  };
  // The comparison is between optionals, so the empty slot 6 must hold no cell at all rather than
  // a blank one.
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(layout.levelCells[i], expected[i]) << "slot " << i;

  // Notes come in slot order, and for slot 8 the outgoing marker is reported before the incoming
  // one. Slots 1, 2 and 5 also lack markers but follow the ordinary rules, so they add no note.
  EXPECT_EQ(report.notes, (std::vector<std::string>{
                              "index 7 (level \"7\"): branchIndex 40 is outside the list of 9 slots; no outgoing marker",
                              "index 8 (level \"8\"): branchDirection names no side; the outgoing marker points Up",
                              "index 8 (level \"8\"): two levels are required but sourceDirection names no side; no "
                              "incoming marker"}));
  // Regenerating and checking for stale cells must apply the same rules, even for the broken
  // branches.
  EXPECT_TRUE(StaleLevelCells(layout, list).empty());
}

TEST(LevelMapLayout, RegenerateFillsMissingPointsAndKeepsPlacedAndExtraOnes) {
  struct Case {
    std::size_t placed;
    std::size_t slots;
    std::size_t added, extra;
  };
  // With 3 points for 8 slots, slots 3 to 7 are filled and 5 are counted as added. With 10 points
  // for 8 slots nothing is removed: the 2 surplus points stay and are only counted.
  const Case cases[] = {{0, 8, 8, 0}, {3, 8, 5, 0}, {8, 8, 0, 0}, {10, 8, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.placed << " points, " << c.slots << " slots");
    LevelMapLayout layout;
    // A y of 7.25 never occurs among the default points, whose y is 0 or below, so a placed point
    // that was overwritten cannot go unnoticed.
    for (std::size_t i = 0; i < c.placed; ++i) layout.coordinatePoints.push_back({0.5f + static_cast<float>(i), 7.25f});
    // Empty slots are enough, since points are made for every slot, occupied or not.
    const std::vector<Level> list(c.slots);
    const LevelMapRegeneration report = RegenerateLevelMap(list, layout);
    EXPECT_EQ(report.pointsAdded, c.added);
    EXPECT_EQ(report.extraPoints, c.extra);
    ASSERT_EQ(layout.coordinatePoints.size(), std::max(c.placed, c.slots));
    for (std::size_t i = 0; i < layout.coordinatePoints.size(); ++i) {
      const engine::Vec2 want = i < c.placed ? engine::Vec2{0.5f + static_cast<float>(i), 7.25f} : DefaultCoordinatePoint(i);
      EXPECT_EQ(layout.coordinatePoints[i], want) << i;
    }
    const CoordinatePointsCheck check = CheckCoordinatePointsIsEqualToLevelMap(layout, list);
    // Missing points have just been filled in, so only surplus ones can still make the counts
    // differ.
    EXPECT_EQ(check.isCoordinatePointsEqualToLevelMap, c.extra == 0);
    EXPECT_EQ(check.logLine, "Coordinate points: " + std::to_string(layout.coordinatePoints.size()) +
                                 ". Level map: " + std::to_string(c.slots));
  }
}

TEST(LevelMapLayout, CoordinatePointsCheckLogLine) {
  LevelMapLayout layout;
  layout.coordinatePoints = DefaultCoordinatePoints(10);
  // Two points too few, checked without regenerating first, so the mismatch remains.
  const CoordinatePointsCheck shortBy2 = CheckCoordinatePointsIsEqualToLevelMap(layout, std::vector<Level>(12));
  EXPECT_FALSE(shortBy2.isCoordinatePointsEqualToLevelMap);
  EXPECT_EQ(shortBy2.logLine, "Coordinate points: 10. Level map: 12");
  // Callers fall back to the default points for the slots the layout lacks.
  const std::vector<engine::Vec2> points = CoordinatePointsOrDefault(layout, 12);
  ASSERT_EQ(points.size(), 12u);
  EXPECT_EQ(points[11], DefaultCoordinatePoint(11));
  // A layout without any points gives the full default list.
  EXPECT_EQ(CoordinatePointsOrDefault(LevelMapLayout{}, 3), DefaultCoordinatePoints(3));
}

TEST(LevelMapLayout, StaleCellsAreNamedBySlotAndField) {
  const std::vector<Level> list = MarkerList();
  LevelMapLayout fresh;
  RegenerateLevelMap(list, fresh);
  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas capture nothing. Each gets both layout
    // and list, so a case can alter either side of the comparison.
    void (*change)(LevelMapLayout&, std::vector<Level>&);
    const char* line;
  };
  // Each case makes one change that must yield exactly one line. Dropping a requirement from slot
  // 3, for instance, leaves one, so the catalogue no longer makes its three incoming markers and
  // only preConnections differs.
  const Case cases[] = {
      {"renamed", [](LevelMapLayout&, std::vector<Level>& l) { l[4].levelName = "40"; },
       "index 4 (level \"40\"): levelName is \"4\"; the catalogue makes \"40\""},
      {"new original index", [](LevelMapLayout&, std::vector<Level>& l) { l[5].originalIndex = 2; },
       "index 5 (level \"5\"): originalIndex is 15; the catalogue makes 2"},
      {"side turned", [](LevelMapLayout&, std::vector<Level>& l) { l[0].branchDirection = Sides({CD::Up}); },
       "index 0 (level \"1\"): postConnection is Down; the catalogue makes Up"},
      {"branch removed", [](LevelMapLayout&, std::vector<Level>& l) { l[4].hasBranchOut = false; },
       "index 4 (level \"4\"): postConnection is Left; the catalogue makes none"},
      {"second requirement dropped", [](LevelMapLayout&, std::vector<Level>& l) { l[3].levelsRequire = {0}; },
       "index 3 (level \"3\"): preConnections is [Up, Left, Right]; the catalogue makes []"},
      {"level added", [](LevelMapLayout&, std::vector<Level>& l) { l[6] = Occupied("6", 16); },
       "index 6 (level \"6\"): the layout has no cell"},
      {"level removed", [](LevelMapLayout&, std::vector<Level>& l) { l[5] = Level{}; },
       "index 5 (empty): the layout has a cell for an empty slot"},
      {"cell beyond the list", [](LevelMapLayout& m, std::vector<Level>&) { m.levelCells.push_back(Cell(9, 0, "x", {}, {})); },
       "index 9 (empty): the layout has a cell beyond the catalogue's 9 slots"},
  };
  for (const Case& c : cases) {
    // Fresh copies for every case, so the changes do not add up.
    LevelMapLayout layout = fresh;
    std::vector<Level> changed = list;
    c.change(layout, changed);
    EXPECT_EQ(StaleLevelCells(layout, changed), std::vector<std::string>{c.line}) << c.what;
  }
}

TEST(LevelMapLayout, WrittenOnePointAndOneCellPerLineAndReadBackTheSame) {
  // Seven slots make the default points reach the second row, and the empty ones show how null
  // cells are written.
  std::vector<Level> list(7);
  list[2] = Occupied("1", 0);
  list[2].hasBranchOut = true;
  list[2].branchIndex = 6;
  list[2].branchDirection = Sides({CD::Down});
  // The quotes in the name must come out escaped and survive being read back.
  list[6] = Occupied("a \"quoted\" name", 1);
  // Slot 3 is empty, yet it counts: the incoming markers depend on the number of requirements, not
  // on what stands in those slots.
  list[6].levelsRequire = {2, 3};
  list[6].sourceDirection = Sides({CD::Up, CD::Right});
  LevelMapLayout layout;
  // Only slot 0 has a placed point; regenerating adds defaults for the other six. The float 0.1f
  // has to be written as 0.1, without the digits a widening to double would bring.
  layout.coordinatePoints = {{0.1f, -1.5f}};
  RegenerateLevelMap(list, layout);
  const std::string text = LevelMapLayoutToText(layout);
  EXPECT_EQ(text,
            "{\n"
            "  \"coordinatePoints\": [\n"
            "    [0.1, -1.5],\n"
            "    [-6, 0],\n"
            "    [-2, 0],\n"
            "    [2, 0],\n"
            "    [6, 0],\n"
            "    [10, 0],\n"
            "    [-10, -4]\n"
            "  ],\n"
            "  \"levelCells\": [\n"
            "    null,\n"
            "    null,\n"
            "    {\"index\":2,\"originalIndex\":0,\"levelName\":\"1\",\"preConnections\":[],\"postConnection\":\"Down\"},\n"
            "    null,\n"
            "    null,\n"
            "    null,\n"
            "    {\"index\":6,\"originalIndex\":1,\"levelName\":\"a \\\"quoted\\\" name\",\"preConnections\":[\"Up\",\"Right\"],"
            "\"postConnection\":null}\n"
            "  ]\n"
            "}\n");

  // The second argument is only the name that problems begin with; the content comes from the
  // text.
  const LevelMapLayoutLoadResult back = LoadLevelMapLayoutFromText(text, "map.json");
  EXPECT_TRUE(back.readable);
  EXPECT_TRUE(back.problems.empty()) << back.problems.front();
  EXPECT_EQ(back.layout.coordinatePoints, layout.coordinatePoints);
  EXPECT_EQ(back.layout.levelCells, layout.levelCells);
  // Writing what was read must give the same text, so loading and saving an untouched layout
  // causes no differences.
  EXPECT_EQ(LevelMapLayoutToText(back.layout), text);

  // Empty lists are written on one line and are valid content: reading them back reports nothing,
  // unlike lists that are missing.
  const LevelMapLayout empty;
  EXPECT_EQ(LevelMapLayoutToText(empty), "{\n  \"coordinatePoints\": [],\n  \"levelCells\": []\n}\n");
  EXPECT_TRUE(LoadLevelMapLayoutFromText(LevelMapLayoutToText(empty), "e.json").problems.empty());
}

TEST(LevelMapLayout, BrokenTextGivesAnEmptyLayoutAndNamesTheFile) {
  // Seventeen nested lists. The text before them takes 15 columns and the outer object is already
  // one level, so the 16th bracket, at column 31, opens level 17 and breaks the limit of 16.
  const std::string deep = std::string(17, '[') + std::string(17, ']');
  const std::pair<std::string, std::string> cases[] = {
      {"{\"coordinatePoints\": [", "map.json: not valid JSON at byte"},
      {"[]", "map.json: the layout must be a JSON object"},
      {"{\"levelCells\": " + deep + "}", "map.json: line 1, column 31: nested deeper than 16 levels"},
      {std::string(kLevelMapLayoutMaxBytes + 1, ' '), "map.json: 1048577 bytes, more than the 1048576"},
  };
  for (const auto& [text, problem] : cases) {
    const LevelMapLayoutLoadResult r = LoadLevelMapLayoutFromText(text, "map.json");
    EXPECT_FALSE(r.readable) << problem;
    // Exactly one problem: reading stops at the fault instead of reporting what follows from it.
    ASSERT_EQ(r.problems.size(), 1u) << problem;
    // A search with rfind limited to position 0 is a prefix test. The table holds only the start
    // of each message, so details such as the byte position stay out of it.
    EXPECT_EQ(r.problems[0].rfind(problem, 0), 0u) << r.problems[0];
    EXPECT_NE(r.problems[0].find("using the default points"), std::string::npos) << r.problems[0];
    EXPECT_TRUE(r.layout.coordinatePoints.empty() && r.layout.levelCells.empty()) << problem;
  }
  // Brackets inside a name are text, not nesting.
  const std::string name = std::string(40, '[');
  const LevelMapLayoutLoadResult named = LoadLevelMapLayoutFromText(
      "{\"coordinatePoints\": [], \"levelCells\": [{\"index\": 0, \"levelName\": \"" + name + "\"}]}", "map.json");
  EXPECT_TRUE(named.problems.empty()) << named.problems.front();
  ASSERT_EQ(named.layout.levelCells.size(), 1u);
  EXPECT_EQ(named.layout.levelCells[0]->levelName, name);
}

TEST(LevelMapLayout, BadEntriesAreNamedAndTakeTheirDefaults) {
  // Each faulty entry breaks one rule: a point with one number, a point that is a string, a
  // coordinate beyond 1000000, wrong field types, unknown sides, a cell that is a number, and an
  // index that disagrees with its place.
  const std::string text = R"({
    "coordinatePoints": [[1.5, 2], [1], "x", [3, 1e9], [4, -4]],
    "levelCells": [
      {"index": 0, "originalIndex": "one", "levelName": 7, "preConnections": ["Up", "Diagonal", "Left"],
       "postConnection": "Sideways"},
      5,
      {"index": 3, "originalIndex": 4, "levelName": "3", "preConnections": "Up", "postConnection": "Right"},
      null
    ]
  })";
  const LevelMapLayoutLoadResult r = LoadLevelMapLayoutFromText(text, "map.json");
  // Faults in single entries leave the text readable; only a fault in the whole text or file
  // clears this flag.
  EXPECT_TRUE(r.readable);
  // The whole list is compared, so order matters: points before cells, then by slot, then by
  // field. Each line gives the path of the entry and the value used instead.
  const char* const problems[] = {
      "map.json: /coordinatePoints/1: expected [x, y] with numbers within 1000000; using the default point (-6, 0)",
      "map.json: /coordinatePoints/2: expected [x, y] with numbers within 1000000; using the default point (-2, 0)",
      "map.json: /coordinatePoints/3: expected [x, y] with numbers within 1000000; using the default point (2, 0)",
      "map.json: /levelCells/0/originalIndex: expected an integer; using 0",
      "map.json: /levelCells/0/levelName: expected a string; using \"\"",
      "map.json: /levelCells/0/preConnections/1: unknown side; skipped",
      "map.json: /levelCells/0/postConnection: expected a side (Up, Down, Left, Right) or null; using null",
      "map.json: /levelCells/1: expected a cell object or null; using an empty slot",
      "map.json: /levelCells/2/index: 3 is not the cell's slot 2; using 2",
      "map.json: /levelCells/2/preConnections: expected a list of sides (Up, Down, Left, Right); using none",
  };
  EXPECT_EQ(r.problems, std::vector<std::string>(std::begin(problems), std::end(problems)));
  // A bad point is replaced by the default of its own slot, not dropped, so [4, -4] stays at slot
  // 4.
  EXPECT_EQ(r.layout.coordinatePoints,
            (std::vector<engine::Vec2>{{1.5f, 2}, DefaultCoordinatePoint(1), DefaultCoordinatePoint(2),
                                       DefaultCoordinatePoint(3), {4, -4}}));
  // The bad cell keeps its place as an empty slot, so the cells after it do not shift.
  ASSERT_EQ(r.layout.levelCells.size(), 4u);
  // The unknown side is skipped on its own; Up and Left around it remain.
  EXPECT_EQ(r.layout.levelCells[0], Cell(0, 0, "", {CD::Up, CD::Left}, std::nullopt));
  EXPECT_EQ(r.layout.levelCells[1], std::nullopt);
  // The position in the list wins over the written index, so 3 becomes 2 while the other good
  // fields are kept.
  EXPECT_EQ(r.layout.levelCells[2], Cell(2, 4, "3", {}, CD::Right));
  EXPECT_EQ(r.layout.levelCells[3], std::nullopt);

  // An object without either list still counts as readable, with one problem for each missing
  // list.
  const LevelMapLayoutLoadResult missing = LoadLevelMapLayoutFromText("{}", "map.json");
  EXPECT_TRUE(missing.readable);
  EXPECT_EQ(missing.problems, (std::vector<std::string>{"map.json: /coordinatePoints: missing; using the default points",
                                                        "map.json: /levelCells: missing; no cells"}));
}

TEST(LevelMapLayout, FilesThatAreNotLayoutsAreRefused) {
  const ScratchDir scratch;
  struct Case {
    std::string path;
    std::string problem;
  };
  // Everything here must be refused with a single problem. The directory and the device do exist,
  // so testing for existence alone would not be enough, and the last file is one byte over the
  // limit.
  const Case cases[] = {
      {scratch.Path() + "/none.json", "cannot be read: no such file"},
      {scratch.Path(), "is a directory, not a file"},
      {"/dev/null", "is not a regular file (a device or a pipe)"},
      {scratch.File("big.json", std::string(kLevelMapLayoutMaxBytes + 1, ' ')), "is too large (1048577 bytes; at most 1048576)"},
  };
  for (const Case& c : cases) {
    const LevelMapLayoutLoadResult r = LoadLevelMapLayout(c.path);
    EXPECT_FALSE(r.readable) << c.path;
    // The message is built from the path as it was passed in, the reason, and the fallback the
    // caller is to use.
    EXPECT_EQ(r.problems, std::vector<std::string>{c.path + ": " + c.problem + "; using the default points"});
  }

  LevelMapLayout layout;
  RegenerateLevelMap(MarkerList(), layout);
  const std::string path = scratch.Path() + "/map.json";
  std::string error;
  ASSERT_TRUE(SaveLevelMapLayout(layout, path, &error)) << error;
  // Reads the file back from disk, so this covers saving and loading together.
  const LevelMapLayoutLoadResult saved = LoadLevelMapLayout(path);
  EXPECT_TRUE(saved.problems.empty());
  EXPECT_EQ(saved.layout.levelCells, layout.levelCells);
  // Saving goes through a file with .tmp added to its name, which must be gone after a success.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  // The folder does not exist and saving must not create it. The error names the .tmp path, as
  // that is the file that could not be written.
  EXPECT_FALSE(SaveLevelMapLayout(layout, scratch.Path() + "/no/such/folder/map.json", &error));
  EXPECT_NE(error.find("cannot write " + scratch.Path() + "/no/such/folder/map.json.tmp"), std::string::npos) << error;
}
