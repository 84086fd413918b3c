// Milestones reported at start-up and after wins, and the rating prompt after chosen first wins.
#include <gtest/gtest.h>

#include "MainSceneFixture.h"

namespace {

using Ids = std::vector<std::string>;

TEST(Achievements, AfterWins) {
  struct Case {
    int actions;  // on level "1", standard 10
    Ids reported;
  };
  const Case cases[] = {
      {12, {"achievement_0"}},
      {10, {"achievement_0", "achievement_1"}},
      {8, {"achievement_8", "achievement_0", "achievement_1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actions);
    MainSceneFixture s;
    EXPECT_TRUE(s.achievements.empty()) << "a new game reports nothing";
    ASSERT_TRUE(s.OpenLevel("1"));
    ASSERT_TRUE(s.WinRoomIn(c.actions));
    EXPECT_EQ(s.achievements, c.reported);
  }
}

TEST(Achievements, AtStartUp) {
  struct Case {
    const char* saved;
    Ids reported;
  };
  const Case cases[] = {
      // "1" won in 12 of 10: a clear only.
      {R"({"PlayerLevelClearData": [true], "PlayerBestActionCounts": [12]})", {"achievement_0"}},
      // "1" won in 8, crowned; "S1" shown; "135" won.
      {R"({"PlayerLevelClearData": [true, false, false, false, false, false, false, false, true],
           "PlayerLevelHasCrownData": [true], "PlayerLevelShowData": [true, false, true],
           "PlayerBestActionCounts": [8, 0, 0, 0, 0, 0, 0, 0, 3]})",
       {"achievement_0", "achievement_1", "achievement_2", "achievement_3", "achievement_8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    MainSceneFixture s(c.saved);
    EXPECT_EQ(s.achievements, c.reported);
  }
}

TEST(RatingPrompt, FollowsTheFirstWinOfAChosenLevelOnce) {
  MainSceneFixture s;
  int returns = 0;
  LevelMapManager::ReturnAnimation = [&]() -> engine::Routine {
    ++returns;
    co_return;
  };
  ASSERT_TRUE(s.OpenLevel("20"));
  ASSERT_TRUE(s.Play("R"));
  ASSERT_EQ(s.State(), "Cleard");
  EXPECT_EQ(s.mobile().ReviewRequests(), 0) << "asked only once the map is back";
  ASSERT_TRUE(s.BackToMap());
  EXPECT_EQ(s.mobile().ReviewRequests(), 1);
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(s.gm->WillUpdateLevelInfoWhenBackToLevelMap());

  // The second win is no first win: the map refreshes the re-stored best, but no prompt.
  ASSERT_TRUE(s.OpenLevel("20"));
  ASSERT_TRUE(s.Play("R"));
  ASSERT_TRUE(s.BackToMap());
  EXPECT_EQ(s.mobile().ReviewRequests(), 1);
  EXPECT_EQ(returns, 2);

  // A first win of another level asks nothing.
  ASSERT_TRUE(s.OpenLevel("1"));
  ASSERT_TRUE(s.WinRoomIn(2));
  ASSERT_TRUE(s.BackToMap());
  EXPECT_EQ(s.mobile().ReviewRequests(), 1);
  EXPECT_EQ(returns, 3);
  LevelMapManager::ReturnAnimation = nullptr;
}

}  // namespace
