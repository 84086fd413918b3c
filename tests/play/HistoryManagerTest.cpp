/*
 * Exercises the action history through its static events, which a HistoryManager component answers
 * while it is enabled. A triggered action lengthens the text record and raises the count, undo and
 * reset shrink them, and each change of the count is published to subscribers. The fixture keeps
 * the published numbers in a list, so a test can compare the stored state, the values returned by
 * the query events and what listeners were told.
 */
#include "play/HistoryManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace {

class HistoryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    history = &engine.scene().CreateGameObject("History").AddComponent<HistoryManager>();
    // The subscription comes after the component is made, so a number published during its
    // creation would not reach the list.
    countsToken = HistoryManager::OnActionCountsChanged.Subscribe([this](int n) { published.push_back(n); });
  }
  // The event is static and outlives the fixture, while the handler captures this. Left
  // subscribed, it would write into a destroyed list during the next test.
  void TearDown() override { HistoryManager::OnActionCountsChanged.Unsubscribe(countsToken); }

  engine::Engine engine;
  // Points at a component owned by the engine's scene, so it is valid as long as the engine is.
  HistoryManager* history = nullptr;
  std::vector<int> published;
  engine::EventToken countsToken = 0;
};

TEST_F(HistoryManagerTest, RecordsTwoCharactersPerAction) {
  struct Case {
    EquipType equip;
    Direction direction;
    const char* appended;
  };
  const Case cases[] = {
      {EquipType::Empty, Direction::Right, "1R"}, {EquipType::Sword, Direction::Up, "2U"},
      {EquipType::Bow, Direction::Down, "3D"},    {EquipType::Shield, Direction::Left, "4L"},
      {EquipType::Glove, Direction::Up, "5U"},
      // An out-of-range half appends nothing for that half.
      {static_cast<EquipType>(9), Direction::Left, "L"},  {EquipType::Sword, static_cast<Direction>(-1), "2"},
  };
  std::string expected;
  int count = 0;
  // The expected text grows from row to row and ends as 1R2U3D4L5UL2. The last two rows add one
  // character each but still count as actions, giving 12 characters for 7 actions.
  for (const Case& c : cases) {
    HistoryManager::ActionTrigger(c.equip, c.direction);
    expected += c.appended;
    ++count;
    EXPECT_EQ(HistoryManager::GetActionCounts(), count);
    EXPECT_EQ(HistoryManager::GetActionRecorder(), expected);
  }
  EXPECT_EQ(published, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(HistoryManagerTest, UndoDropsTheLastActionAndResetEmpties) {
  HistoryManager::ActionTrigger(EquipType::Empty, Direction::Right);
  HistoryManager::ActionTrigger(EquipType::Sword, Direction::Up);
  HistoryManager::ActionTrigger(EquipType::Glove, Direction::Left);
  HistoryManager::UndoData();
  EXPECT_EQ(history->actionCounts, 2);
  EXPECT_EQ(history->actionRecorder, "1R2U");
  HistoryManager::UndoData();
  EXPECT_EQ(history->actionRecorder, "1R");
  // The new action lands directly behind 1R, which shows that the undone 2U and 5L are gone and
  // not kept for a redo.
  HistoryManager::ActionTrigger(EquipType::Bow, Direction::Down);
  EXPECT_EQ(history->actionRecorder, "1R3D");
  HistoryManager::Reset();
  EXPECT_EQ(history->actionCounts, 0);
  EXPECT_EQ(history->actionRecorder, "");
  EXPECT_EQ(published.back(), 0);
}

TEST_F(HistoryManagerTest, RecordDataIsLeftToTheParticipants) {
  int snapshots = 0;
  const auto token = HistoryManager::RecordData.Subscribe([&] { ++snapshots; });
  HistoryManager::RecordData();
  // The handler refers to a local variable and must be detached before the test returns.
  HistoryManager::RecordData.Unsubscribe(token);
  EXPECT_EQ(snapshots, 1);
  EXPECT_EQ(history->actionCounts, 0);
  EXPECT_TRUE(published.empty());
}

TEST_F(HistoryManagerTest, DetachesWhenDisabled) {
  HistoryManager::ActionTrigger(EquipType::Empty, Direction::Up);
  history->SetEnabled(false);
  // Without a listener the queries fall back to 0 and an empty text. Triggers and resets sent
  // meanwhile are lost, but the component keeps its own data: the count is still 1, and 1U can be
  // read again once it is enabled.
  EXPECT_FALSE(HistoryManager::GetActionCounts.HasListeners());
  EXPECT_EQ(HistoryManager::GetActionCounts(), 0);
  EXPECT_EQ(HistoryManager::GetActionRecorder(), "");
  HistoryManager::ActionTrigger(EquipType::Empty, Direction::Up);
  HistoryManager::Reset();
  EXPECT_EQ(history->actionCounts, 1);
  history->SetEnabled(true);
  EXPECT_EQ(HistoryManager::GetActionRecorder(), "1U");
}

}  // namespace
