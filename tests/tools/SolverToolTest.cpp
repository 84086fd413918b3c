// dungeon-solve and dungeon-catalogue verify, run as separate processes on the solver's fixtures.
#include <gtest/gtest.h>

#include "ToolRun.h"
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tooltest::ToolRun;

// Runs dungeon-solve and the catalogue's verify command on small levels and checks what they print
// and how they exit. Solve and Verify build the command lines and both go through Tool, which
// starts the program. The solve tests cover a found solution, a level without one, a search cut
// short and bad arguments, and compare "--play" with dungeon-play itself. The verify tests compare
// each level's proven optimum with the standard count in the catalogue.
std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/solver/" + name; }

ToolRun Tool(const std::string& tool, const std::vector<std::string>& args) { return tooltest::RunTool(tool, args); }

ToolRun Solve(const std::vector<std::string>& args) { return Tool(TOOL_PATH_DUNGEON_SOLVE, args); }
// The extra options go after the "verify" word, so a test passes only what differs from the plain
// command.
ToolRun Verify(const std::string& catalogue, const std::vector<std::string>& more = {}) {
  std::vector<std::string> args = {"--catalogue", Fixture(catalogue), "verify"};
  args.insert(args.end(), more.begin(), more.end());
  return Tool(TOOL_PATH_DUNGEON_CATALOGUE, args);
}

TEST(DungeonSolveTool, PrintsExactlyTheOptimumAndTheSolution) {
  const ToolRun r = Solve({Fixture("switch.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  // The optimum counts actions and not cells: the four tokens make 4, although their distances add
  // up to 1 + 4 + 4 + 1 = 10.
  EXPECT_EQ(r.out, "optimum: 4\nsolution: 1R,4R,4R,1D\n");
  // A search this short shows no progress line.
  EXPECT_EQ(r.err, "");
}

TEST(DungeonSolveTool, StatsGiveTheWorldsExploredTheirRateAndTheMemory) {
  const ToolRun r = Solve({Fixture("no_solution.txt"), "--stats"});
  EXPECT_EQ(r.status, 1) << r.err;
  std::istringstream out(r.out);
  std::string line;
  std::getline(out, line);
  EXPECT_EQ(line, "no solution");
  // The numbers start at values the checks below reject, so a line that could not be read cannot
  // pass as a measurement.
  std::size_t states = 0, bytes = 0;
  double rate = -1, perState = -1, peak = -1;
  std::getline(out, line);
  EXPECT_EQ(std::sscanf(line.c_str(), "states: %zu", &states), 1) << line;
  std::getline(out, line);
  EXPECT_EQ(std::sscanf(line.c_str(), "states/s: %lf", &rate), 1) << line;
  std::getline(out, line);
  // sscanf returns how many values it stored, so 2 means both numbers were read. Text after the
  // last number does not affect that count.
  EXPECT_EQ(std::sscanf(line.c_str(), "search memory: %zu bytes (%lf per state)", &bytes, &perState), 2) << line;
  std::getline(out, line);
  EXPECT_EQ(std::sscanf(line.c_str(), "peak memory: %lf MB", &peak), 1) << line;
  // The same search as the library's, whose count the solver tests check.
  EXPECT_GT(states, 2u);
  EXPECT_GT(rate, 0);
  EXPECT_GT(bytes, 0u);
  // The printed figure is rounded, so it is compared with a tolerance: 1000 bytes over 3 states
  // may be shown as 333.3.
  EXPECT_NEAR(perState, static_cast<double>(bytes) / static_cast<double>(states), 0.1);
  EXPECT_GT(peak, 0);
  // The memory line must be the last one.
  EXPECT_FALSE(std::getline(out, line)) << line;
}

TEST(DungeonSolveTool, ExitStatusesForEachEnding) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string inErr;
  };
  // Status 1 means the search finished and proved there is no solution; 3 means it stopped at the
  // state limit and proves nothing, so standard output stays empty. Status 2 covers unreadable
  // files and wrong arguments. The limit of 2 does stop this level, since the test above finds
  // that it needs more than 2 states.
  const std::vector<Case> cases = {
      {{Fixture("no_solution.txt")}, 1, "no solution\n", "no solution"},
      {{Fixture("no_solution.txt"), "--max-states", "2"}, 3, "", "bound of 2 states"},
      {{Fixture("absent.txt")}, 2, "", "absent.txt"},
      {{Fixture("switch.txt"), "--max-states", "x"}, 2, "", "--max-states needs"},
      {{Fixture("switch.txt"), "--bogus"}, 2, "", "unknown option --bogus"},
      {{}, 2, "", "usage:"},
  };
  for (const Case& c : cases) {
    const ToolRun r = Solve(c.args);
    // Labels the case by its last argument. back() must not be called on an empty list, hence the
    // separate text.
    const std::string what = c.args.empty() ? "(no arguments)" : c.args.back();
    EXPECT_EQ(r.status, c.status) << what << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << what << "\n" << r.err;
  }
}

TEST(DungeonSolveTool, PlayDoesWhatDungeonPlayDoes) {
  const std::string level = Fixture("bow.txt");
  // The second list ends in a token that is not a valid action, so the error path is compared too.
  for (const std::string actions : {"1R,1D,3L,undo,1R", "1R,7X"}) {
    const ToolRun solve = Solve({level, "--play", actions});
    const ToolRun play = Tool(TOOL_PATH_DUNGEON_PLAY, {level, actions});
    EXPECT_EQ(solve.status, play.status) << actions;
    EXPECT_EQ(solve.out, play.out) << actions;
    std::string playErr = play.err;
    // Swaps the 13 characters of the program name for the other tool's name, leaving the rest of
    // the message to match exactly. The replacement does not contain the searched text, so the
    // loop ends.
    for (std::size_t at; (at = playErr.find("dungeon-play:")) != std::string::npos;) playErr.replace(at, 13, "dungeon-solve:");
    EXPECT_EQ(solve.err, playErr) << actions;
  }
}

struct VerifyCase {
  const char* catalogue;
  int status;
  std::vector<std::string> texts;  // each must appear in the output
};

// GoogleTest finds this by argument type when it prints a parameter, so it must stay in the same
// namespace as VerifyCase. Failures then name the catalogue and not the raw bytes of the struct.
void PrintTo(const VerifyCase& c, std::ostream* os) { *os << c.catalogue; }

class CatalogueVerify : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(CatalogueVerify, JudgesEveryLevelAgainstItsStandardCount) {
  const VerifyCase& c = GetParam();
  const ToolRun r = Verify(c.catalogue, {"--jobs", "2"});
  EXPECT_EQ(r.status, c.status) << r.out << r.err;
  for (const std::string& text : c.texts) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
}

// A standard count above the optimum, 6 against 4, is only a warning and keeps status 0. One below
// it, 2 against 3, asks for something no player can reach, so verify fails with status 2.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueVerify,
    ::testing::Values(
        VerifyCase{"verify_pass.json", 0,
                   {"level              optimum  standard  states    time", "Verify Test: Passed, 3 levels proven ("}},
        VerifyCase{"verify_above.json", 0,
                   {"verify: warning: index 2 (level \"solver-switch\"): standardActions 6 is above the optimum 4"}},
        VerifyCase{"verify_below.json", 2,
                   {"verify: index 2 (level \"solver-greedy-trap\"): standardActions 2 is below the optimum 3: no "
                    "crown can be won"}}));

TEST(CatalogueVerifyTool, TableRowsGiveEachLevelsOptimumInGridOrder) {
  // Three jobs may finish their levels in any order, yet the rows must still follow the catalogue.
  const ToolRun r = Verify("verify_pass.json", {"--jobs", "3"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // One heading and three levels; fewer rows would make the indexing below run past the end.
  ASSERT_GE(rows.size(), 4u) << r.out;
  // The first 37 characters hold the name, optimum and standard columns (19 + 9 + 9). The
  // comparison stops before the states and the time, which changes from run to run.
  EXPECT_EQ(rows[1].substr(0, 37), "1                  5        5        ");
  EXPECT_EQ(rows[2].substr(0, 37), "solver-switch      4        4        ");
  EXPECT_EQ(rows[3].substr(0, 37), "solver-greedy-trap 3        3        ");
  // Progress: one line per level as it ends.
  EXPECT_NE(r.err.find("[3/3]"), std::string::npos) << r.err;
}

TEST(CatalogueVerifyTool, AnUnsolvableLevelFailsAndTheOthersAreStillProven) {
  const ToolRun r = Verify("verify_unsolvable.json", {"--jobs", "1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("verify: index 2 (level \"solver-no-solution\"): no solution ("), std::string::npos) << r.out;
  // The quote and bracket belong to the form of a problem line, so the level's ordinary table row
  // does not match this search.
  EXPECT_EQ(r.out.find("solver-greedy-trap\"):"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Verify Test: Failed, 1 problem ("), std::string::npos) << r.out;
}

TEST(CatalogueVerifyTool, JobsIsCheckedAndBelongsToVerify) {
  // Wrong usage of this command gives 64, which keeps it apart from the 2 that verify returns when
  // a level fails.
  EXPECT_EQ(Verify("verify_pass.json", {"--jobs", "0"}).status, 64);
  const ToolRun other = Tool(TOOL_PATH_DUNGEON_CATALOGUE, {"--catalogue", Fixture("verify_pass.json"), "check", "--jobs", "2"});
  EXPECT_EQ(other.status, 64);
  EXPECT_NE(other.err.find("--jobs belongs to verify and pieces only"), std::string::npos) << other.err;
}

}  // namespace
