// dungeon-generate run as a process: judging levels a designer made, proposing rooms, bad usage.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

using tooltest::RunTool;
using tooltest::ToolRun;

// Runs dungeon-generate as a child process and checks its exit status, both output streams and the
// files it writes. Tests go through Generate, which adds the shared catalogue to their arguments,
// and then search the captured text for the wording they expect. The two tests that write folders
// run the same command twice and compare the results, so they also pin down that the tool is
// repeatable. They put the process id in the folder names and remove the folders at the end.
std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/generate/" + name; }

// Takes the arguments by value, so appending the catalogue leaves the caller's list unchanged. The
// option goes last, which means a bare "--judge" is followed directly by "--catalogue" and not by
// a level file, as the bad usage cases rely on.
ToolRun Generate(std::vector<std::string> args) {
  args.insert(args.end(), {"--catalogue", Fixture("catalogue.json")});
  return RunTool(TOOL_PATH_DUNGEON_GENERATE, args);
}

TEST(DungeonGenerateTool, JudgeNamesTheNeedlessPieceAndTheDeadEnds) {
  // A minimum of 0 keeps the length check out of this test: the level's optimum is 5, and the next
  // test shows that the default minimum reports 5 as short.
  const ToolRun r = Generate({"--judge", Fixture("needless_trap.txt"), "--min-optimum", "0"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("; dungeon-generate: needless piece: trap at 1,3"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("; without the sword at 5,1: no solution"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("; optimum 5, "), std::string::npos) << r.out;
  // Back at the start without the sword to stop on, the monster can no longer be lined up.
  EXPECT_NE(r.out.find("15 reachable worlds, 4 dead, 4 dead ends met"), std::string::npos) << r.out;
}

TEST(DungeonGenerateTool, KeepOnPurposeAndShortOptimum) {
  // With "--keep T" the trap is still reported, but marked as intended. The exit status stays 0
  // even though the optimum is judged short, so a verdict on a room is not a failure of the tool.
  const ToolRun r = Generate({"--judge", Fixture("needless_trap.txt"), "--keep", "T"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("(the same; kept on purpose)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("; dungeon-generate: short optimum: 5"), std::string::npos) << r.out;
}

TEST(DungeonGenerateTool, ATurnedAndMirroredRoomIsACopy) {
  // The room is judged as it stands first: it must come out as kept, so that the copy verdict
  // below can only come from the turned version's likeness to a known level.
  const ToolRun own = Generate({"--judge", Fixture("room.txt")});
  EXPECT_NE(own.out.find("; dungeon-generate: kept"), std::string::npos) << own.out;
  const ToolRun turned = Generate({"--judge", Fixture("turned.txt")});
  EXPECT_NE(turned.out.find("; dungeon-generate: copy of level room"), std::string::npos) << turned.out;
  EXPECT_NE(turned.out.find("(100 % of its cells)"), std::string::npos) << turned.out;
}

TEST(DungeonGenerateTool, ProposesTheSameRoomsForTheSameSeedAndWritesThemWithTheirScores) {
  const std::string base = ::testing::TempDir() + "generate_" + std::to_string(::getpid());
  // Two jobs are used on purpose: the rooms must not depend on how the work is shared between
  // them.
  std::vector<std::string> args = {"--objects", "mw", "--size", "5x3", "--count", "30", "--seed", "7", "--jobs", "2",
                                   "--min-optimum", "3", "--walls", "0.1"};
  // Copies the common arguments for each run, so the second run does not also carry the first
  // run's "--out".
  auto run = [&](const std::string& out) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--out", out});
    return Generate(a);
  };
  const ToolRun first = run(base + "_a");
  const ToolRun second = run(base + "_b");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("dungeon-generate: 30 rooms, "), std::string::npos) << first.out;
  EXPECT_NE(first.err.find("30/30 rooms"), std::string::npos) << first.err;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(base + "_a")) {
    ++files;
    const std::string text = tooltest::Slurp(entry.path().string());
    // rfind with position 0 can match only at the very start, so this is a "starts with" test: it
    // gives 0 on a match and npos otherwise.
    EXPECT_EQ(text.rfind("; dungeon-generate: kept, score ", 0), 0u) << text;
    EXPECT_NE(text.find("\ngrid:\n"), std::string::npos);
    EXPECT_EQ(text, tooltest::Slurp(base + "_b/" + entry.path().filename().string()));
  }
  // An empty folder would skip the loop and pass without comparing anything, so at least one room
  // must have been written.
  EXPECT_GT(files, 0) << first.out;
  std::filesystem::remove_all(base + "_a");
  std::filesystem::remove_all(base + "_b");
}

TEST(DungeonGenerateTool, AClimbKeepsOnlyChangesThatLeaveTheRoomKeptAndNoWorse) {
  const std::string out = ::testing::TempDir() + "climb_" + std::to_string(::getpid());
  auto climb = [&](const std::string& dir) {
    // No "--seed" is given, so the equality checked below also needs the tool's default seed to be
    // the same in every run.
    return Generate({"--judge", Fixture("room.txt"), "--climb", "12", "--jobs", "1", "--out", dir});
  };
  const ToolRun first = climb(out + "_a");
  const ToolRun second = climb(out + "_b");
  ASSERT_EQ(first.status, 0) << first.err;
  // "...: 3 of 12 changes kept, score 20.100000 to 24.300000, optimum 9 to 11"
  const std::size_t at = first.out.find(" changes kept, score ");
  // Must stop the test here, because the position is added to a pointer below and npos would point
  // outside the text.
  ASSERT_NE(at, std::string::npos) << first.out;
  double before = 0, after = 0;
  ASSERT_EQ(std::sscanf(first.out.c_str() + at, " changes kept, score %lf to %lf", &before, &after), 2) << first.out;
  EXPECT_GE(after, before);
  int kept = 0, tried = 0;
  // Searches backwards from the score text for the nearest ": ". In the sample line above, that
  // lands just before "3 of 12", giving kept 3 and tried 12.
  const std::size_t count = first.out.rfind(": ", at);
  ASSERT_EQ(std::sscanf(first.out.c_str() + count, ": %d of %d", &kept, &tried), 2) << first.out;
  EXPECT_EQ(tried, 12);
  EXPECT_GT(kept, 0) << "this room has changes that keep it as good";

  const std::string text = tooltest::Slurp(out + "_a/climb-room.txt");
  EXPECT_EQ(text.rfind("; dungeon-generate: kept, score ", 0), 0u) << text;
  EXPECT_EQ(text, tooltest::Slurp(out + "_b/climb-room.txt")) << "the same seed climbs the same way";
  // The outer wall, the goal and the door in front of it stay where they were.
  const std::string grid = text.substr(text.find("grid:\n"));
  const std::string own = tooltest::Slurp(Fixture("room.txt"));
  // substr throws if the "grid:" line is not found, because npos lies past the end of the text.
  const std::string start = own.substr(own.find("grid:\n"));
  // Equal lengths make index i the same cell in both grids and keep grid[i] within range in the
  // loop.
  ASSERT_EQ(grid.size(), start.size()) << grid;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const char c = start[i];
    // Line breaks are compared along with goal and door, so every row must keep its length as
    // well.
    if (c == 'G' || c == 'D' || c == '\n') {
      EXPECT_EQ(grid[i], c) << grid;
    }
  }
  // "grid:\n" is 6 characters long, so searching from 6 finds the end of the first row. This
  // compares the heading and the whole top wall.
  EXPECT_EQ(grid.substr(0, grid.find('\n', 6)), start.substr(0, start.find('\n', 6)));
  std::filesystem::remove_all(out + "_a");
  std::filesystem::remove_all(out + "_b");
}

TEST(DungeonGenerateTool, BadUsageIsNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string inErr;
  };
  const std::vector<Case> cases = {
      {{}, "--objects is needed"},
      {{"--objects", "mx"}, "'x' is not one of"},
      {{"--objects", "m", "--size", "20x5"}, "--size: expected WxH"},
      {{"--objects", "m", "--count", "0"}, "--count: expected"},
      {{"--judge"}, "--judge needs level files"},
      {{"--objects", "m", "--walls", "x"}, "--walls: expected"},
      {{"--objects", "m", "--climb", "-1"}, "--climb: expected"},
  };
  for (const Case& c : cases) {
    // The empty case still gets the catalogue from Generate, so it shows that the catalogue alone
    // is not enough.
    const ToolRun r = Generate(c.args);
    EXPECT_EQ(r.status, 2) << c.inErr;
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
  }
}

}  // namespace
