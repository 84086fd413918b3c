// The solver on small levels whose least action counts were worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>
#include <string>

#include "core/EquipType.h"
#include "play/HeadlessSession.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"
#include "solver/SolutionReplay.h"
#include "solver/WorldKey.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/solver/" + name; }

struct OptimumCase {
  const char* fixture;
  int optimum;
};

void PrintTo(const OptimumCase& c, std::ostream* os) { *os << c.fixture; }

class SolverOptimum : public ::testing::TestWithParam<OptimumCase> {};

TEST_P(SolverOptimum, FindsTheLeastActionCountWithASolutionThatWins) {
  const OptimumCase& c = GetParam();
  const SessionSource source(Fixture(c.fixture));
  const SolveResult r = SolveLevel(source);
  ASSERT_EQ(r.status, SolveStatus::Solved) << r.error;
  EXPECT_EQ(r.optimum, c.optimum) << r.solution;
  const ReplayCheck replay = ReplaySolution(source, r.solution, r.optimum);
  EXPECT_TRUE(replay.ok) << replay.message;
  // Undo, with the hint step and the equipment in hand put back, brings back every world of the
  // search, so no node needs a rebuilt level (the first level's hint gate included).
  EXPECT_EQ(r.rebuilds, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    HandSolved, SolverOptimum,
    ::testing::Values(
        // Shield: dash and push the monster onto the trap, dash again onto the cell above the door.
        OptimumCase{"switch.txt", 4},
        // Walking straight right ends on the trap; the way round takes three.
        OptimumCase{"greedy_trap.txt", 3},
        // Bow, arrow taken back, bow again.
        OptimumCase{"bow.txt", 7},
        OptimumCase{"stairs.txt", 2},
        // The first level: the hint gate allows only the sword, then only Left, after the walk back.
        OptimumCase{"tutorial.txt", 5}));

TEST(SolverSearch, ReportsNoSolutionAfterSearchingEveryWorld) {
  const SolveResult r = SolveLevel(SessionSource(Fixture("no_solution.txt")));
  EXPECT_EQ(r.status, SolveStatus::NoSolution);
  // Start, shield taken, block pushed once and the walks around it.
  EXPECT_GT(r.states, 2u);
  EXPECT_EQ(r.frontier, 0u);
  EXPECT_TRUE(r.solution.empty());
}

TEST(SolverSearch, StopsAtTheStateBound) {
  SolveOptions options;
  options.maxStates = 2;
  const SolveResult r = SolveLevel(SessionSource(Fixture("no_solution.txt")), options);
  EXPECT_EQ(r.status, SolveStatus::LimitReached);
  EXPECT_EQ(r.states, 2u);
}

TEST(SolverSearch, AWinInsideTheBoundIsStillFound) {
  SolveOptions options;
  options.maxStates = 1000;
  const SolveResult r = SolveLevel(SessionSource(Fixture("switch.txt")), options);
  EXPECT_EQ(r.status, SolveStatus::Solved);
  EXPECT_EQ(r.optimum, 4);
}

TEST(SolverSearch, AMissingLevelFileIsAnErrorNamingIt) {
  const SolveResult r = SolveLevel(SessionSource(Fixture("absent.txt")));
  EXPECT_EQ(r.status, SolveStatus::Error);
  EXPECT_NE(r.error.find("absent.txt"), std::string::npos) << r.error;
}

TEST(SolverSearch, ABrokenLevelIsAnErrorWithItsPlace) {
  const SolveResult r =
      SolveLevel(SessionSource::FromText("name: x\ngrid:\n####\n#@?#\n####\n", "broken.txt"));
  EXPECT_EQ(r.status, SolveStatus::Error);
  EXPECT_NE(r.error.find("broken.txt:4:"), std::string::npos) << r.error;
}

TEST(SolverSearch, ProgressIsReportedWhileSearching) {
  SolveOptions options;
  options.progressInterval = 0;  // after every expanded world
  int reports = 0;
  std::size_t lastStates = 0;
  options.onProgress = [&](const SolveProgress& p) {
    ++reports;
    EXPECT_GE(p.states, lastStates);
    EXPECT_LE(p.frontier, p.states);
    lastStates = p.states;
  };
  const SolveResult r = SolveLevel(SessionSource(Fixture("no_solution.txt")), options);
  EXPECT_EQ(reports, static_cast<int>(r.states));
}

std::vector<std::int32_t> SortedMoves(const WorldGraph& g, std::size_t world) {
  std::vector<std::int32_t> m = g.moves.at(world);
  std::sort(m.begin(), m.end());
  return m;
}

TEST(SolverGraph, EveryWorldWithWhereItsActionsLead) {
  // Start (1,1): right ends on the trap, down slides to (1,3). From there up goes back, right to (5,3),
  // whose up wins and left goes back.
  const WorldGraph g = ExploreLevel(SessionSource(Fixture("greedy_trap.txt")));
  ASSERT_TRUE(g.complete()) << g.search.error;
  EXPECT_EQ(g.search.status, SolveStatus::Solved);
  EXPECT_EQ(g.search.optimum, 3);
  ASSERT_EQ(g.moves.size(), 3u);
  EXPECT_EQ(g.search.states, 3u);
  EXPECT_EQ(SortedMoves(g, 0), (std::vector<std::int32_t>{WorldGraph::kLost, 1}));
  EXPECT_EQ(SortedMoves(g, 1), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(SortedMoves(g, 2), (std::vector<std::int32_t>{WorldGraph::kWon, 1}));
}

TEST(SolverGraph, GoesOnPastTheWinAndStopsAtTheBound) {
  const SessionSource source(Fixture("bow.txt"));
  const SolveResult solved = SolveLevel(source);
  const WorldGraph whole = ExploreLevel(source);
  ASSERT_TRUE(whole.complete()) << whole.search.error;
  EXPECT_EQ(whole.search.optimum, solved.optimum);
  EXPECT_EQ(whole.search.solution, solved.solution);
  EXPECT_GT(whole.moves.size(), solved.states);
  EXPECT_EQ(whole.search.rebuilds, 0u);

  SolveOptions bounded;
  bounded.maxStates = 3;
  const WorldGraph part = ExploreLevel(source, bounded);
  EXPECT_FALSE(part.complete());
  EXPECT_EQ(part.search.status, SolveStatus::LimitReached);
  EXPECT_EQ(part.moves.size(), 3u);

  const WorldGraph none = ExploreLevel(SessionSource(Fixture("no_solution.txt")));
  ASSERT_TRUE(none.complete());
  EXPECT_EQ(none.search.status, SolveStatus::NoSolution);
  for (const auto& moves : none.moves) {
    EXPECT_EQ(std::count(moves.begin(), moves.end(), WorldGraph::kWon), 0);
  }
}

// Worlds expanded on the spot from a probe must leave the search exactly as it is when every world is
// walked back to in its turn: the same worlds in the same order, the same first win, the same graph.
// A budget of one byte lets only one probe wait at a time, so probed and walked-to worlds interleave.
TEST(SolverProbes, TheSearchIsTheSameWithAndWithoutProbes) {
  struct Level {
    std::string path;
    bool wholeGraph;  // also compare every world's moves (a shipped level's whole graph is too large)
  };
  const Level levels[] = {{Fixture("switch.txt"), true},      {Fixture("greedy_trap.txt"), true},
                          {Fixture("bow.txt"), true},         {Fixture("stairs.txt"), true},
                          {Fixture("tutorial.txt"), true},    {Fixture("no_solution.txt"), true},
                          {std::string(GAME_ASSETS_DIR) + "/levels/100.txt", false}};
  for (const Level& level : levels) {
    SCOPED_TRACE(level.path);
    const SessionSource source(level.path);
    SolveOptions walked;
    walked.probeBytes = 0;
    const SolveResult base = SolveLevel(source, walked);
    const WorldGraph baseGraph = level.wholeGraph ? ExploreLevel(source, walked) : WorldGraph{};
    ASSERT_NE(base.status, SolveStatus::Error) << base.error;
    for (const std::size_t budget : {std::size_t{1}, SolveOptions{}.probeBytes}) {
      SCOPED_TRACE(budget);
      SolveOptions probed;
      probed.probeBytes = budget;
      const SolveResult r = SolveLevel(source, probed);
      EXPECT_EQ(r.status, base.status);
      EXPECT_EQ(r.optimum, base.optimum);
      EXPECT_EQ(r.solution, base.solution);
      EXPECT_EQ(r.states, base.states);
      EXPECT_EQ(r.frontier, base.frontier);
      EXPECT_EQ(r.rebuilds, 0u);
      if (!level.wholeGraph) continue;
      const WorldGraph graph = ExploreLevel(source, probed);
      EXPECT_EQ(graph.search.status, baseGraph.search.status);
      EXPECT_EQ(graph.moves, baseGraph.moves);
    }
  }
  // And the probes save inputs where every world is expanded in the end: the whole graph of a level
  // is explored with fewer of them.
  const SessionSource bow(Fixture("bow.txt"));
  SolveOptions walked;
  walked.probeBytes = 0;
  EXPECT_LT(ExploreLevel(bow).search.actionsPlayed, ExploreLevel(bow, walked).search.actionsPlayed);
}

TEST(SolutionReplayCheck, RejectsAWrongCountAWrongSolutionAndALoss) {
  const SessionSource source(Fixture("greedy_trap.txt"));
  EXPECT_TRUE(ReplaySolution(source, "1D,1R,1U", 3).ok);
  const ReplayCheck count = ReplaySolution(source, "1D,1R,1U", 2);
  EXPECT_FALSE(count.ok);
  EXPECT_NE(count.message.find("3 actions, not 2"), std::string::npos) << count.message;
  const ReplayCheck short_ = ReplaySolution(source, "1D,1R", 2);
  EXPECT_FALSE(short_.ok);
  EXPECT_NE(short_.message.find("playing"), std::string::npos) << short_.message;
  const ReplayCheck trap = ReplaySolution(source, "1R", 1);
  EXPECT_FALSE(trap.ok);
  EXPECT_NE(trap.message.find("failed"), std::string::npos) << trap.message;
  EXPECT_FALSE(ReplaySolution(source, "1D,9R", 2).ok);
}

// What the key must and must not tell apart.
class WorldKeyTest : public ::testing::Test {
 protected:
  void Load(const std::string& fixture) {
    std::string error;
    session = SessionSource(Fixture(fixture)).Open(error);
    ASSERT_TRUE(session) << error;
    key = std::make_unique<WorldKey>(*session);
  }
  void Play(const std::string& actions) {
    std::string message;
    ASSERT_TRUE(session->PlayActions(actions, message)) << message;
  }
  std::unique_ptr<HeadlessSession> session;
  std::unique_ptr<WorldKey> key;
};

TEST_F(WorldKeyTest, TakingEquipmentInHandLeavesTheKeyAlone) {
  Load("switch.txt");
  Play("1R");
  const std::string bare = key->Read();
  ASSERT_TRUE(session->SwitchEquip(EquipType::Shield));
  EXPECT_EQ(key->Read(), bare);
}

TEST_F(WorldKeyTest, AnUndoneActionGivesTheKeyBack) {
  Load("bow.txt");
  Play("1R");
  const std::string before = key->Read();
  Play("3R");  // the monster dies and the arrow lies in its cell
  const std::string after = key->Read();
  EXPECT_NE(after, before);
  Play("undo");
  EXPECT_EQ(key->Read(), before);
}

}  // namespace
