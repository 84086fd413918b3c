// The dungeon-catalogue command, run as a separate process on small catalogues: its output, exit codes and files.
#include <gtest/gtest.h>

#include "ToolRun.h"
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levelmap/CatalogueFile.h"
#include "levelmap/LevelMapLayout.h"
#include "levelmap/RoadZoneDerivation.h"

namespace {

namespace fs = std::filesystem;

using tooltest::ToolRun;
using tooltest::Slurp;

std::string FixtureDir() { return std::string(TEST_DATA_DIR) + "/catalogue"; }
std::string Fixture(const std::string& name) { return FixtureDir() + "/" + name; }

// A scratch folder of this test's own, emptied first and removed afterwards.
class ScratchDir {
 public:
  // Works only while a test is running: outside one, current_test_info() returns null and the name
  // below could not be read.
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name together keep parallel processes, and tests within one process, in
    // separate folders.
    dir_ = fs::path(::testing::TempDir()) / ("cattool_" + std::to_string(::getpid()) + "_" + info->name());
    // Clears what an earlier process with the same id may have left, so tests that expect a file
    // to be absent start from nothing.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload does not throw on a filesystem error; an exception leaving a
    // destructor would end the whole test program.
    fs::remove_all(dir_, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string Path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

// Gives a test a writable copy, so commands that save do not touch the fixture. Overwriting is
// needed because FailedOperationsLeaveTheFileUnchanged copies the same fixture into one folder
// more than once, and copy_file would otherwise throw.
std::string CopyOf(const std::string& fixture, const std::string& dir) {
  const std::string to = dir + "/" + fixture;
  fs::copy_file(Fixture(fixture), to, fs::copy_options::overwrite_existing);
  return to;
}

ToolRun Catalogue(const std::vector<std::string>& args) { return tooltest::RunTool(TOOL_PATH_DUNGEON_CATALOGUE, args); }

// Puts the catalogue option ahead of the sub-command: {"check"} becomes {"--catalogue", path,
// "check"}. The arguments are taken by value because they are changed here.
ToolRun On(const std::string& catalogue, std::vector<std::string> args) {
  args.insert(args.begin(), {"--catalogue", catalogue});
  return Catalogue(args);
}

// Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. After a failure
// the caller still receives whatever was loaded, so the tests that index the returned list assert
// its size first.
LevelMapScriptableObject Load(const std::string& path) {
  CatalogueLoadResult loaded = LoadCatalogueFile(path);
  EXPECT_TRUE(loaded.readable && loaded.problems.empty()) << path;
  return loaded.catalogue;
}

// What "check" prints first when its six catalogue tests pass. Expected outputs are compared
// whole, so the order of these lines matters as much as their words.
const char* const kAllPassed =
    "Template Duplicate Test: Passed\n"
    "Level Original Index Duplicate Test: Passed\n"
    "Level Name Duplicate Test: Passed\n"
    "Branch Out Test: Passed\n"
    "Levels Require Test: Passed\n"
    "Exit Direction Test: Passed\n";
const char* const kNoAlikeRooms = "Room Likeness Test: Passed, no two rooms alike in any cell (at most 75 %)\n";

// Pins the exact output of the read-only commands. Exit status 0 means passed and 2 means a test
// found something wrong in the catalogue; status 1, for work that could not be carried out, is
// covered by the next test.
TEST(CatalogueTool, TestsPrintTheirResultLineAndExitStatus) {
  struct Case {
    const char* fixture;
    const char* subcommand;
    // A std::string rather than a pointer, because several expected texts are joined at run time
    // from the shared constants and the fixture folder.
    std::string out;
    int status;
  };
  // In alike.json four rooms resemble each other, which makes 4 * 3 / 2 = 6 pairs: three at 100 %
  // and the three with "moved" at 88 %, all above 75 %. The fifth level appears in no pair.
  // type-counts exits 0 even on failing.json, since it reports numbers and judges nothing. In
  // files.json the path "levels" is refused although it exists, because a folder is not a readable
  // file.
  const Case cases[] = {
      {"good.json", "check",
       std::string(kAllPassed) + "Level type counts: Normal = 3, Secret = 1, Final = 1, Total = 5\n" + kNoAlikeRooms, 0},
      // A room turned a quarter, one mirrored and one with a wall more are all copies of the first; a room of its
      // size with nothing in the same place is not.
      {"alike.json", "check",
       std::string(kAllPassed) + "Level type counts: Normal = 5, Secret = 0, Final = 0, Total = 5\n" +
           "likeness check: levels \"base\" and \"turned\" are alike in 100 % of their cells (at most 75 %)\n"
           "likeness check: levels \"base\" and \"mirrored\" are alike in 100 % of their cells (at most 75 %)\n"
           "likeness check: levels \"base\" and \"moved\" are alike in 88 % of their cells (at most 75 %)\n"
           "likeness check: levels \"turned\" and \"mirrored\" are alike in 100 % of their cells (at most 75 %)\n"
           "likeness check: levels \"turned\" and \"moved\" are alike in 88 % of their cells (at most 75 %)\n"
           "likeness check: levels \"mirrored\" and \"moved\" are alike in 88 % of their cells (at most 75 %)\n"
           "Room Likeness Test: Failed, 6 pairs (at most 75 %)\n",
       2},
      {"alike_apart.json", "check",
       std::string(kAllPassed) + "Level type counts: Normal = 2, Secret = 0, Final = 0, Total = 2\n" +
           "Room Likeness Test: Passed, closest: levels \"base\" and \"other\" in 8 % of their cells (at most 75 %)\n",
       0},
      {"failing.json", "check-templates", "Template Duplicate Test: Failed, [t0.txt] both in index 0 and index 2\n", 2},
      {"failing.json", "check-original-index",
       "Level Original Index Duplicate Test: Failed, same original index: [2] in index 1 and index 4\n", 2},
      {"failing.json", "check-names", "Level Name Duplicate Test: Failed, same name: [4] in index 2 and index 4\n", 2},
      {"failing.json", "check-branch-out", "Branch Out Test: Failed, index 1 branch out is didn't find in index 6\n", 2},
      {"failing.json", "check-levels-require",
       "Levels Require Test: Failed, index 6 is didn't find the source in index 0\n", 2},
      {"failing.json", "check-exit-direction", "Exit Direction Test: Failed, index 4 exit direction is none\n", 2},
      {"failing.json", "type-counts", "Level type counts: Normal = 5, Secret = 1, Final = 1, Total = 7\n", 0},
      {"failing.json", "check",
       "Template Duplicate Test: Failed, [t0.txt] both in index 0 and index 2\n"
       "Level Original Index Duplicate Test: Failed, same original index: [2] in index 1 and index 4\n"
       "Level Name Duplicate Test: Failed, same name: [4] in index 2 and index 4\n"
       "Branch Out Test: Failed, index 1 branch out is didn't find in index 6\n"
       "Levels Require Test: Failed, index 6 is didn't find the source in index 0\n"
       "Exit Direction Test: Failed, index 4 exit direction is none\n"
       "Level type counts: Normal = 5, Secret = 1, Final = 1, Total = 7\n"
       "field check: index 2 (level \"4\"): standardActions must be more than zero\n"
       "field check: index 4 (level \"4\"): exitDirection must not be None\n"
       "field check: index 7 (level \"\"): levelName must not be empty\n"
       "field check: index 9 (level \"135\"): standardActions must be more than zero\n" +
           std::string(kNoAlikeRooms),
       2},
      {"good.json", "check-files", "Level Files Test: Passed\n", 0},
      {"files.json", "check-files",
       "file check: index 1 (level \"2\"): \"levels/3.txt\" is named \"3\"\n"
       "file check: index 3 (level \"4\"): \"levels/missing.txt\" is not a readable file in \"" +
           FixtureDir() +
           "\"\n"
           "file check: index 4 (level \"5\"): no template\n"
           "file check: index 5 (level \"9\"): \"levels/noname.txt\" has no name: line before grid:\n"
           "file check: index 6 (level \"7\"): \"levels\" is not a readable file in \"" +
           FixtureDir() +
           "\"\n"
           "Level Files Test: Failed, 5 problems\n",
       2},
  };
  for (const Case& c : cases) {
    // One process for each row, so no row depends on what an earlier one loaded.
    const ToolRun r = On(Fixture(c.fixture), {c.subcommand});
    EXPECT_EQ(r.out, c.out) << c.fixture << " " << c.subcommand;
    EXPECT_EQ(r.status, c.status) << c.fixture << " " << c.subcommand;
    // Findings about the catalogue belong on standard output; a stray warning on standard error
    // fails the row even when the text and status match.
    EXPECT_EQ(r.err, "") << c.fixture << " " << c.subcommand;
  }
}

// A reference that cannot be followed is an error, not a failed test: the command exits 1 instead
// of 2, prints no result line and explains itself on standard error.
TEST(CatalogueTool, IndexErrorsExitOneAndNameTheOperationAndIndex) {
  const std::string file = Fixture("index_error.json");
  struct Case {
    const char* subcommand;
    const char* err;
  };
  // The list has 6 slots, so valid indices run from 0 to 5. The rows cover an index past the end
  // (40), a negative one (-1) and two levels that both lack a template, which is not reported as
  // an ordinary duplicate.
  const Case cases[] = {
      {"check-templates", "check-templates: Template Duplicate Test: levels at index 0 and 1 both have no template"},
      {"check-branch-out", "check-branch-out: Branch Out Test: index 40 is outside the list of 6 slots"},
      {"check-levels-require", "check-levels-require: Levels Require Test: index -1 is outside the list of 6 slots"},
  };
  for (const Case& c : cases) {
    const ToolRun r = On(file, {c.subcommand});
    EXPECT_EQ(r.status, 1) << c.subcommand;
    EXPECT_EQ(r.out, "") << c.subcommand;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }

  // The other tests still run and report.
  const ToolRun all = On(file, {"check"});
  // An error in one test outranks the results of the others, so the whole run ends with 1 although
  // every line it prints is a pass or a count.
  EXPECT_EQ(all.status, 1);
  // The three tests that hit an error are simply absent here; their messages are looked for on
  // standard error below.
  EXPECT_EQ(all.out,
            "Level Original Index Duplicate Test: Passed\n"
            "Level Name Duplicate Test: Passed\n"
            "Exit Direction Test: Passed\n"
            "Level type counts: Normal = 2, Secret = 0, Final = 0, Total = 2\n" +
                std::string(kNoAlikeRooms));
  for (const Case& c : cases) EXPECT_NE(all.err.find(c.err), std::string::npos) << all.err;
}

TEST(CatalogueTool, UnreadableCatalogueExitsOneNamingTheFile) {
  const ToolRun broken = On(Fixture("broken.json"), {"check"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
  // Only the start of the message is matched, leaving the byte position free.
  EXPECT_NE(broken.err.find(Fixture("broken.json") + ": not valid JSON at byte"), std::string::npos) << broken.err;

  const ScratchDir scratch;
  const std::string missing = scratch.Path() + "/none.json";
  // update-neighbors is used because it saves its result, so it is a command that could bring the
  // missing file into being.
  const ToolRun absent = On(missing, {"update-neighbors"});
  EXPECT_EQ(absent.status, 1);
  EXPECT_NE(absent.err.find(missing + ": cannot be read"), std::string::npos) << absent.err;
  EXPECT_FALSE(fs::exists(missing)) << "a missing catalogue is not created";
}

// Problems in single fields do not make the catalogue unreadable. A narrow test reports them on
// standard error and still gives its own verdict, while the full check counts them as a failure.
TEST(CatalogueTool, LoadProblemsNameTheFieldAndFailCheck) {
  const std::string file = Fixture("bad_field.json");
  const ToolRun names = On(file, {"check-names"});
  EXPECT_EQ(names.status, 0) << "the rest of the catalogue is still usable";
  EXPECT_EQ(names.out, "Level Name Duplicate Test: Passed\n");
  // The message gives the path inside the JSON document, counting from 0, and the value put in
  // place of the bad one.
  EXPECT_NE(names.err.find(file + ": /list/1/type: unknown level type; using Normal"), std::string::npos) << names.err;
  EXPECT_NE(names.err.find(file + ": /list/2/neighbor/1: expected an integer"), std::string::npos) << names.err;

  const ToolRun all = On(file, {"check"});
  EXPECT_EQ(all.status, 2);
  // The two load problems are the two messages matched above. They come last, after results worked
  // out from the fields that could be read and the defaults for those that could not.
  EXPECT_EQ(all.out, std::string(kAllPassed) + "Level type counts: Normal = 2, Secret = 0, Final = 0, Total = 2\n" +
                         kNoAlikeRooms + "load check: 2 problems reading " + file + "\n");
}

// Each command loads the file, rebuilds one kind of field and saves, so the next step works on the
// result of the one before. The counts below hold for this order only.
TEST(CatalogueTool, RebuildsDeriveAndSaveTheFields) {
  // stale.json is good.json with wrong original indices, standard counts and neighbour lists.
  const ScratchDir scratch;
  const std::string file = CopyOf("stale.json", scratch.Path());
  struct Step {
    const char* subcommand;
    int changed;
  };
  // clear-unoccupied finds nothing to do here, though it changes one slot when run on stale.json
  // by itself, as the next test shows: the earlier steps have already left that slot clean.
  const Step steps[] = {
      {"update-original-index", 4}, {"setup-standard-actions", 3}, {"update-neighbors", 2}, {"clear-unoccupied", 0}};
  for (const Step& s : steps) {
    const ToolRun r = On(file, {s.subcommand});
    EXPECT_EQ(r.status, 0) << s.subcommand << ": " << r.err;
    // The plural is fixed in this text, which fits because no step changes exactly one slot; for
    // one the tool prints "1 slot changed".
    EXPECT_EQ(r.out, std::string(s.subcommand) + ": " + std::to_string(s.changed) + " slots changed; saved " + file + "\n");
  }
  // Both sides are loaded and written out again, so the comparison is about content and not about
  // how the fixture is laid out.
  EXPECT_EQ(CatalogueToText(Load(file)), CatalogueToText(Load(Fixture("good.json"))));
  // Saving must leave no temporary file beside the catalogue.
  EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST(CatalogueTool, ClearUnoccupiedResetsOnlyEmptySlots) {
  const ScratchDir scratch;
  const std::string file = CopyOf("stale.json", scratch.Path());
  const ToolRun r = On(file, {"clear-unoccupied"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "clear-unoccupied: 1 slot changed; saved " + file + "\n");
  const LevelMapScriptableObject c = Load(file);
  // Stops the test here if the list is short, because the lines below index into it.
  ASSERT_EQ(c.list.size(), 12u);
  EXPECT_FALSE(c.list[1].occupy);
  EXPECT_EQ(c.list[1].levelName, "");
  EXPECT_FALSE(c.list[1].hasBranchOut);
  EXPECT_TRUE(c.list[1].neighbor.empty());
  // The neighbours of an occupied slot are not worked out anew by this command; that is left to
  // update-neighbors.
  EXPECT_EQ(c.list[3].neighbor, (std::vector<int>{8, 9})) << "occupied slots keep what was authored";
}

TEST(CatalogueTool, AddLevelInsertsAnEmptySlotAndWarnsOfShiftedReferences) {
  const ScratchDir scratch;
  const std::string file = CopyOf("good.json", scratch.Path());
  const ToolRun append = On(file, {"add-level"});  // at the file's insertIndex, the end
  EXPECT_EQ(append.status, 0) << append.err;
  EXPECT_EQ(append.out, "add-level: inserted an empty slot at index 12; the list has 13 slots; saved " + file + "\n");
  // Nothing can refer to a slot behind the old end, so appending gives no warning.
  EXPECT_EQ(append.err, "");

  // Runs on the file saved by the append, so the list grows from 13 to 14 slots, not from 12 to
  // 13.
  const ToolRun insert = On(file, {"add-level", "--at", "6"});
  EXPECT_EQ(insert.status, 0) << insert.err;
  EXPECT_EQ(insert.out, "add-level: inserted an empty slot at index 6; the list has 14 slots; saved " + file + "\n");
  // Insertion moves the slots from 6 on up by one but leaves the numbers that point to them as
  // they are. The 1 at the end is how many such references the catalogue holds; whoever runs the
  // command has to correct them.
  EXPECT_NE(insert.err.find("references to index 6 or later are not renumbered (neighbor, branchIndex, levelsRequire): 1"),
            std::string::npos)
      << insert.err;

  const LevelMapScriptableObject c = Load(file);
  ASSERT_EQ(c.list.size(), 14u);
  // The position given with --at is saved as the catalogue's new insertIndex.
  EXPECT_EQ(c.insertIndex, 6);
  EXPECT_FALSE(c.list[6].occupy);
  // Levels behind the insertion move by one: "3" from 8 to 9 and "135" from 9 to 10. The slot
  // appended earlier lies behind them and does not shift them.
  EXPECT_EQ(c.list[9].levelName, "3");
  EXPECT_EQ(c.list[10].levelName, "135");
}

// A command that cannot finish must not save half of its work: the file stays the same byte for
// byte, and no temporary file is left.
TEST(CatalogueTool, FailedOperationsLeaveTheFileUnchanged) {
  const ScratchDir scratch;
  const std::string dir = scratch.Path();
  struct Case {
    const char* fixture;
    std::vector<std::string> args;
    const char* err;
  };
  // For 12 slots --at accepts 0 to 12, where 12 appends; 13 and -1 lie just outside on either
  // side. The bad_field.json rows refuse to save because the loader has put defaults in place of
  // fields it could not read, and saving would write those over the authored text.
  const Case cases[] = {
      {"index_error.json", {"setup-standard-actions"}, "setup-standard-actions: standard actions text has no entry 1"},
      {"good.json", {"add-level", "--at", "13"}, "add-level: index 13 is outside 0 to 12"},
      {"good.json", {"add-level", "--at", "-1"}, "add-level: index -1 is outside 0 to 12"},
      {"bad_field.json", {"update-neighbors"}, "update-neighbors: not saved: "},
      {"bad_field.json", {"add-level", "--at", "0"}, "add-level: not saved: "},
  };
  for (const Case& c : cases) {
    // A new copy for each row, so a file changed by one row cannot hide or cause a failure in the
    // next.
    const std::string file = CopyOf(c.fixture, dir);
    const ToolRun r = On(file, c.args);
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.out, "") << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(file), Slurp(Fixture(c.fixture))) << c.err;
    EXPECT_FALSE(fs::exists(file + ".tmp")) << c.err;
  }
}

// 64 is the conventional EX_USAGE status of sysexits.h. It sets a wrong command line apart from an
// operation that failed (1) and a catalogue that did not pass (2).
TEST(CatalogueTool, UsageErrorsExit64AndHelpListsTheSubcommands) {
  const std::string good = Fixture("good.json");
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  // The expected texts are matched as parts of the message. The --layout row therefore need not
  // list every command that takes the option: check accepts it too, as the map tests below show.
  const Case cases[] = {
      {{}, "no sub-command given"},
      {{"frobnicate"}, "unknown sub-command frobnicate"},
      {{"--verbose", "check"}, "unknown option --verbose"},
      {{"check", "extra"}, "unexpected argument extra"},
      {{"--catalogue"}, "--catalogue needs a value"},
      {{"--catalogue", good, "--at", "3", "check"}, "--at belongs to add-level only"},
      {{"--catalogue", good, "add-level", "--at", "x"}, "--at needs an integer, not \"x\""},
      {{"--catalogue", good, "regenerate-map"}, "regenerate-map on a catalogue other than the shipped one needs --layout FILE"},
      {{"--catalogue", good, "check-map"}, "check-map on a catalogue other than the shipped one needs --layout FILE"},
      {{"--catalogue", good, "travel", "--layout", "x.json"}, "--layout belongs to regenerate-map, check-map"},
      {{"--catalogue", good, "travel", "--roads", "r.json"}, "--roads belongs to regenerate-map and check only"},
  };
  for (const Case& c : cases) {
    const ToolRun r = Catalogue(c.args);
    // Nothing may reach standard output, so a script reading it does not take a usage message for
    // a result.
    EXPECT_EQ(r.status, 64) << c.err;
    EXPECT_EQ(r.out, "") << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }

  const ToolRun help = Catalogue({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* name : {"add-level", "check-templates", "check-original-index", "check-names", "check-branch-out",
                           "check-levels-require", "check-exit-direction", "type-counts", "update-original-index",
                           "setup-standard-actions", "update-neighbors", "clear-unoccupied", "check", "check-files",
                           "verify", "travel", "regenerate-map", "check-map"}) {
    // The spaces on both sides make the match a whole word: without the one behind, "check" would
    // be found in "check-names" even if its own entry were gone.
    EXPECT_NE(help.out.find(std::string("  ") + name + " "), std::string::npos) << name;
  }
}

// The shipped catalogue through the production loader.
LevelMapScriptableObject Shipped() { return Load(std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json"); }

// Counts the slots that hold a level; empty slots stay in the list to keep the indices of the
// others, so list.size() would be too large.
int Occupied(const LevelMapScriptableObject& c) {
  int n = 0;
  for (const Level& l : c.list) n += l.occupy ? 1 : 0;
  return n;
}

TEST(CatalogueTool, TravelWinsEveryShippedLevel) {
  // Taken from the catalogue itself, so the expected text follows when levels are added or
  // removed.
  const int levels = Occupied(Shipped());
  // Without --catalogue the tool works on the shipped catalogue.
  const ToolRun r = Catalogue({"travel"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::string won = "the player won " + std::to_string(levels) + " of " + std::to_string(levels) + " levels";
  // rfind with position 0 can match only at the very start, so this is a test for a prefix;
  // whatever follows the number of levels is left open.
  EXPECT_EQ(r.out.rfind("Travel Test: Passed, " + won, 0), 0u) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(CatalogueTool, TravelNamesTheFirstLevelNoPlayerCanReach) {
  // unreachable.json passes every catalogue test, but its secret level wants 10 crowns of a catalogue with 4 others.
  const std::string file = Fixture("unreachable.json");
  // Shows first that the plain tests pass, so the failure below comes from playing through the map
  // and not from a faulty field.
  EXPECT_EQ(On(file, {"check"}).status, 0);
  const std::string line = "travel: level \"S1\" (slot 2) cannot be reached: it is shown but stays locked (4 crowns, 10 required)\n";
  const ToolRun travel = On(file, {"travel"});
  EXPECT_EQ(travel.status, 2);
  // Winning the four other levels brings 4 crowns, short of the 10 required, so the player stops
  // at 4 of 5. The unreachable level is named before the summary.
  EXPECT_EQ(travel.out, line + "Travel Test: Failed, the player won 4 of 5 levels (4 crowns)\n");
  EXPECT_EQ(travel.err, "");

  // verify proves every level solvable and still fails on the travel.
  const ToolRun verify = On(file, {"verify", "--jobs", "2"});
  EXPECT_EQ(verify.status, 2) << verify.out << verify.err;
  EXPECT_NE(verify.out.find(line), std::string::npos) << verify.out;
  // The single problem is the travel itself. The text is matched up to the opening bracket,
  // leaving the details after it free.
  EXPECT_NE(verify.out.find("Verify Test: Failed, 1 problem ("), std::string::npos) << verify.out;
}

TEST(CatalogueTool, TheShippedLayoutMatchesTheShippedCatalogue) {
  // The layout needs one coordinate point for each slot, empty ones included, so the size of the
  // list is used and not the number of levels.
  const std::string slots = std::to_string(Shipped().list.size());
  const ToolRun map = Catalogue({"check-map"});
  EXPECT_EQ(map.status, 0) << map.err;
  EXPECT_EQ(map.out, "Coordinate points: " + slots + ". Level map: " + slots + "\n");
  // check repeats the comparison of check-map as its last part when it runs on the shipped
  // catalogue, without being given --layout.
  const ToolRun check = Catalogue({"check"});
  EXPECT_NE(check.out.find("Coordinate points: " + slots + ". Level map: " + slots + "\nLevel Map Test: Passed\n"),
            std::string::npos)
      << check.out << "run dungeon-catalogue regenerate-map";
}

TEST(CatalogueTool, MapCommandsCheckAndRegenerateTheLayout) {
  // good_level_map_short.json lacks the last two points and the cell of level "3".
  const ScratchDir scratch;
  const std::string good = Fixture("good.json");
  const std::string layout = CopyOf("good_level_map_short.json", scratch.Path());
  const std::string golden = Slurp(Fixture("good_level_map.json"));

  const ToolRun shortMap = On(good, {"check-map", "--layout", layout});
  // check-map exits 1 on a mismatch, while check reports the same layout as a failed test with 2.
  EXPECT_EQ(shortMap.status, 1);
  EXPECT_EQ(shortMap.out, "Coordinate points: 10. Level map: 12\n");
  const ToolRun shortCheck = On(good, {"check", "--layout", layout});
  EXPECT_EQ(shortCheck.status, 2);
  // The two problems are the differing counts, 10 against 12, and the missing cell of level "3".
  EXPECT_EQ(shortCheck.out, std::string(kAllPassed) + "Level type counts: Normal = 3, Secret = 1, Final = 1, Total = 5\n" +
                                kNoAlikeRooms + "Coordinate points: 10. Level map: 12\n" +
                                "map check: index 8 (level \"3\"): the layout has no cell\n" +
                                "Level Map Test: Failed, 2 problems; run regenerate-map\n");

  const ToolRun regenerate = On(good, {"regenerate-map", "--layout", layout});
  EXPECT_EQ(regenerate.status, 0) << regenerate.err;
  // Only what was missing is filled in: the one cell and the two points. The 5 cells are the
  // catalogue's 5 levels.
  EXPECT_EQ(regenerate.out, "regenerate-map: 5 cells, 1 slot changed, 2 coordinate points added; saved " + layout + "\n");
  EXPECT_EQ(regenerate.err, "");
  // Compared byte for byte, so a change in how the layout is written also fails here and calls for
  // a new golden file.
  EXPECT_EQ(Slurp(layout), golden);
  EXPECT_FALSE(fs::exists(layout + ".tmp"));
  const ToolRun fixedMap = On(good, {"check-map", "--layout", layout});
  EXPECT_EQ(fixedMap.status, 0);
  EXPECT_EQ(fixedMap.out, "Coordinate points: 12. Level map: 12\n");
  EXPECT_EQ(On(good, {"check", "--layout", layout}).status, 0);

  // No file yet: every point is a default one.
  const std::string fresh = scratch.Path() + "/fresh.json";
  const ToolRun created = On(good, {"regenerate-map", "--layout", fresh});
  EXPECT_EQ(created.status, 0) << created.err;
  // With nothing to start from, all 12 slots count as changed and all 12 points as added, yet the
  // result equals the repaired file above. The points in the golden file are therefore the default
  // ones.
  EXPECT_EQ(created.out, "regenerate-map: 5 cells, 12 slots changed, 12 coordinate points added; saved " + fresh + "\n");
  EXPECT_EQ(Slurp(fresh), golden);

  // Points beyond the catalogue are the designer's to remove: kept, and check-map keeps failing.
  LevelMapLayout extra = LoadLevelMapLayout(fresh).layout;
  // Two points more than the 12 slots make 14, the number expected from check-map below.
  extra.coordinatePoints.push_back({30, 30});
  extra.coordinatePoints.push_back({31, 30});
  ASSERT_TRUE(SaveLevelMapLayout(extra, fresh, nullptr));
  const ToolRun kept = On(good, {"regenerate-map", "--layout", fresh});
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_NE(kept.err.find("regenerate-map: warning: the layout has 2 coordinate points beyond the catalogue's 12 slots"),
            std::string::npos)
      << kept.err;
  // A successful run with a warning: the surplus points must survive the save with their values
  // and order intact.
  EXPECT_EQ(LoadLevelMapLayout(fresh).layout.coordinatePoints, extra.coordinatePoints);
  const ToolRun extraMap = On(good, {"check-map", "--layout", fresh});
  EXPECT_EQ(extraMap.status, 1);
  EXPECT_EQ(extraMap.out, "Coordinate points: 14. Level map: 12\n");
}

TEST(CatalogueTool, RegenerateMapRewritesTheRoadAndZoneTablesFromThePlacedPoints) {
  const ScratchDir scratch;
  const std::string file = Fixture("unreachable.json");
  const std::string layout = scratch.Path() + "/level_map.json";
  const std::string roads = scratch.Path() + "/roads.json";
  const std::string zones = scratch.Path() + "/zones.json";
  // The final level's cell moved a row down: its road must follow.
  const LevelMapScriptableObject c = Load(file);
  // This layout has points but no cells yet, which is why the run below reports 12 slots changed
  // and 0 points added.
  LevelMapLayout placed;
  placed.coordinatePoints = DefaultCoordinatePoints(c.list.size());
  placed.coordinatePoints[8] = {-2, -8};
  ASSERT_TRUE(SaveLevelMapLayout(placed, layout, nullptr));

  const ToolRun r = On(file, {"regenerate-map", "--layout", layout, "--roads", roads, "--zones", zones});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "regenerate-map: 5 cells, 12 slots changed, 0 coordinate points added; saved " + layout + "\n" +
                       "regenerate-map: 2 roads; saved " + roads + "\n" + "regenerate-map: 2 zones; saved " + zones + "\n");
  // The expected tables come from the same derivation, called here directly with the moved point;
  // the test checks that the command feeds it the saved layout and writes both results.
  const DerivedRoadsAndZones derived = DeriveRoadsAndZones(c.list, placed.coordinatePoints);
  EXPECT_EQ(Slurp(roads), RoadTableToText(derived.roads));
  EXPECT_EQ(Slurp(zones), ZoneTableToText(derived.zones));
  // Guards the comparison above: if the moved point made no difference to the roads, a command
  // that ignored the layout would pass as well.
  EXPECT_NE(Slurp(roads), RoadTableToText(DeriveRoadsAndZones(c.list, DefaultCoordinatePoints(c.list.size())).roads));
  EXPECT_TRUE(LoadRoadTableFile(roads).problems.empty());
  EXPECT_TRUE(LoadZoneTableFile(zones).problems.empty());
  // Kept in a variable because the same check runs twice, before and after the point is moved.
  const std::vector<std::string> tables = {"--layout", layout, "--roads", roads, "--zones", zones};
  std::vector<std::string> check = {"check"};
  check.insert(check.end(), tables.begin(), tables.end());
  EXPECT_EQ(On(file, check).status, 0);

  // check fails once a point moves without regenerate-map.
  LevelMapLayout moved = LoadLevelMapLayout(layout).layout;
  // Puts the point back to its default in the layout only, so the road table still describes the
  // earlier position.
  moved.coordinatePoints[8] = DefaultCoordinatePoint(8);
  ASSERT_TRUE(SaveLevelMapLayout(moved, layout, nullptr));
  const ToolRun stale = On(file, check);
  EXPECT_EQ(stale.status, 2);
  EXPECT_NE(stale.out.find("map check: " + roads + " is not what the catalogue and the layout's points make\n"),
            std::string::npos)
      << stale.out;

  // With a catalogue other than the shipped one, only the tables named are written.
  const std::string alone = scratch.Path() + "/alone.json";
  const ToolRun layoutOnly = On(file, {"regenerate-map", "--layout", alone, "--zones", scratch.Path() + "/z2.json"});
  EXPECT_EQ(layoutOnly.status, 0) << layoutOnly.err;
  // The search is case-sensitive. The printed paths contain this test's name, which has "Road" but
  // not "roads"; a new test name with that word in it would make this line fail.
  EXPECT_EQ(layoutOnly.out.find("roads"), std::string::npos) << layoutOnly.out;
  EXPECT_NE(layoutOnly.out.find("regenerate-map: 2 zones; saved " + scratch.Path() + "/z2.json"), std::string::npos);
}

// A layout that cannot be parsed may still hold work worth repairing, so regenerate-map must
// refuse to replace it with a new one.
TEST(CatalogueTool, RegenerateMapLeavesABrokenLayoutAlone) {
  const ScratchDir scratch;
  const std::string good = Fixture("good.json");
  const std::string layout = CopyOf("broken.json", scratch.Path());
  const ToolRun r = On(good, {"regenerate-map", "--layout", layout});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(layout + ": not valid JSON at byte"), std::string::npos) << r.err;
  // Two messages are expected: the line above says what is wrong in the file, this one says that
  // the command gave up saving because of it.
  EXPECT_NE(r.err.find("regenerate-map: not saved: " + layout + " has 1 problem"), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(layout), Slurp(Fixture("broken.json")));

  const ToolRun check = On(good, {"check", "--layout", layout});
  EXPECT_EQ(check.status, 2);
  // check goes on with an empty layout after the read problem, hence 0 points against 12 slots,
  // and exits 2 where regenerate-map exits 1.
  EXPECT_NE(check.out.find("map check: 1 problem reading " + layout + "\nCoordinate points: 0. Level map: 12\n"),
            std::string::npos)
      << check.out;

  // A catalogue read with problems would give cells from its defaults.
  const std::string fresh = scratch.Path() + "/fresh.json";
  const ToolRun unread = On(Fixture("bad_field.json"), {"regenerate-map", "--layout", fresh});
  EXPECT_EQ(unread.status, 1);
  EXPECT_NE(unread.err.find("regenerate-map: not saved: "), std::string::npos) << unread.err;
  // The layout did not exist before, so refusing to save means that no file appears.
  EXPECT_FALSE(fs::exists(fresh));
}

}  // namespace
