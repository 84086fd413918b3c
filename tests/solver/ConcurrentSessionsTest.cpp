// Headless sessions are values of their thread: two of them, on different levels, played side by side
// in one process give exactly what each gives alone, and so does the solver.
#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/solver/" + name; }

struct Script {
  std::string file;
  std::vector<std::string> tokens;  // with undos, so each history is pushed and popped
};

struct Outcome {
  std::vector<std::string> reports;  // the session's report after every token
  int actionCounts = -1;
  std::string recorder;
  std::string result;
  bool operator==(const Outcome&) const = default;
};

// Plays `run`; when `step` is given, every token waits for the other thread's token first.
Outcome Play(const Script& run, std::barrier<>* step) {
  Outcome o;
  HeadlessSession s;
  if (step) step->arrive_and_wait();  // both sessions alive before either plays
  if (!s.LoadLevel(Fixture(run.file))) {
    o.result = "not loaded";
    return o;
  }
  for (const std::string& token : run.tokens) {
    if (step) step->arrive_and_wait();
    std::string message;
    s.PlayToken(token, message);
    o.reports.push_back(s.Report() + message);
  }
  if (step) step->arrive_and_wait();
  o.actionCounts = s.history().actionCounts;
  o.recorder = s.history().actionRecorder;
  o.result = std::string(LevelResultName(s.Result()));
  return o;
}

TEST(ConcurrentSessions, TwoLevelsSideBySideGiveWhatEachGivesAlone) {
  // The same number of tokens, so the lockstep meets at every one.
  const Script a{"tutorial.txt", {"1R", "1L", "undo", "1L", "2L", "undo", "2L", "1L", "1D", "undo", "1D"}};
  const Script b{"bow.txt", {"1R", "1D", "undo", "1D", "3L", "1L", "undo", "1L", "1U", "3R", "1D"}};
  const Outcome aloneA = Play(a, nullptr);
  const Outcome aloneB = Play(b, nullptr);
  ASSERT_EQ(aloneA.result, "won");
  ASSERT_EQ(aloneB.result, "won");
  ASSERT_NE(aloneA.recorder, aloneB.recorder);

  Outcome togetherA, togetherB;
  std::barrier<> step(2);
  std::thread ta([&] { togetherA = Play(a, &step); });
  std::thread tb([&] { togetherB = Play(b, &step); });
  ta.join();
  tb.join();
  EXPECT_EQ(togetherA, aloneA);
  EXPECT_EQ(togetherB, aloneB);
}

TEST(ConcurrentSessions, TheSolverOnSeveralThreadsFindsWhatItFindsAlone) {
  const std::vector<std::string> files = {"tutorial.txt", "bow.txt", "switch.txt", "greedy_trap.txt"};
  std::vector<SolveResult> alone;
  for (const std::string& f : files) alone.push_back(SolveLevel(SessionSource(Fixture(f))));
  std::vector<SolveResult> together(files.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < files.size(); ++i) {
    threads.emplace_back([&, i] { together[i] = SolveLevel(SessionSource(Fixture(files[i]))); });
  }
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    ASSERT_EQ(alone[i].status, SolveStatus::Solved) << alone[i].error;
    EXPECT_EQ(together[i].status, alone[i].status);
    EXPECT_EQ(together[i].optimum, alone[i].optimum);
    EXPECT_EQ(together[i].solution, alone[i].solution);
    EXPECT_EQ(together[i].states, alone[i].states);
  }
}

}  // namespace
