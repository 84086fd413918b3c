// Replay of the stored best solution through the turn loop, and where it stops when the solution
// does not fit the level.
#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "persistence/SaveDataManager.h"

namespace {

struct ReplayCase {
  const char* stored;
  const char* state;   // where the flow comes to rest
  int actions;         // the action count there
  const char* record;
};

TEST(Replay, PlaysTheStoredSolutionUntilTheGoalOrTheFirstStepThatDoesNotFit) {
  const ReplayCase cases[] = {
      {"1R,1L,1R,1D", "Cleard", 4, "1R1L1R1D"},
      {"1R,9X,1D", "InGame", 1, "1R"},  // not a step: stops there
      {"1R,1L", "InGame", 2, "1R1L"},   // runs out before the goal
      {"1R,1U,1D", "InGame", 1, "1R"},  // a step that changes nothing would repeat for ever
      {"", "InGame", 0, ""},
  };
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.stored);
    MainSceneFixture s;
    ASSERT_TRUE(s.OpenLevel("1"));
    // As the last best solution was saved.
    SaveDataManager::SavePlayerBestActionsDetail(s.gm->CurrentLevelOriginalIndex(), c.stored);
    s.gm->UpdateLevelInfo();
    s.flow->SendEvent("GoReplay");
    ASSERT_TRUE(s.engine().RunUntil([&] { return !s.gm->IsOnReplay(); }, 5000));
    ASSERT_TRUE(s.engine().RunUntil([&] { return s.State() == c.state; }, 600));
    EXPECT_EQ(s.history->actionCounts, c.actions);
    EXPECT_EQ(s.history->actionRecorder, c.record);
    if (std::string(c.state) == "InGame") {
      // The level stays playable from where the replay left it.
      ASSERT_TRUE(s.Play(c.actions % 2 == 1 ? "D" : "RD"));
      EXPECT_EQ(s.State(), "Cleard");
    }
  }
}

TEST(Replay, AfterActionsTheLevelIsRebuiltAndTheWinIsScored) {
  MainSceneFixture s;
  ASSERT_TRUE(s.OpenLevel("1"));
  ASSERT_TRUE(s.WinRoomIn(4));
  ASSERT_TRUE(s.BackToMap());
  ASSERT_TRUE(s.OpenLevel("1"));
  ASSERT_TRUE(s.Play("RL"));
  std::vector<bool> replaying;
  const engine::EventToken t = GameManager::OnReplayChanged.Subscribe([&](bool on) { replaying.push_back(on); });
  s.flow->SendEvent("GoReplay");
  ASSERT_TRUE(s.RunUntilState("Cleard", 5000));
  GameManager::OnReplayChanged.Unsubscribe(t);
  EXPECT_EQ(replaying, (std::vector<bool>{true, false}));
  EXPECT_EQ(s.history->actionRecorder, "1R1L1R1D");
  EXPECT_EQ(s.gm->actionDetailSeparateList, (std::vector<std::string>{"1R", "1L", "1R", "1D"}));
  // An equal count: the same solution is stored again.
  EXPECT_EQ(s.saveStore->WriteCount(), 2);
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(0), "1R,1L,1R,1D");
}

}  // namespace
