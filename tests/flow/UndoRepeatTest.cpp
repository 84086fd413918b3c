// Holding undo: the key repeats while the input service reports a short press; the on-screen button
// undoes at once, then nothing for 0.4 s of real time, then one undo after the other.
#include <vector>

#include "FlowFixture.h"

namespace {

class UndoRepeat : public FlowTest {
 protected:
  // Six counted walks in the room, then a log of the real time of every undo.
  void OpenWithActions(bool realtime) {
    Open("play_room", realtime);
    Play("1L,1U,1R,1L,1D,1U");
    ASSERT_EQ(session->history().actionCounts, 6);
    token_ = HistoryManager::UndoData.Subscribe([this] { undoTimes.push_back(Now()); });
  }
  void TearDown() override { HistoryManager::UndoData.Unsubscribe(token_); }
  int Count() { return session->history().actionCounts; }

  std::vector<float> undoTimes;

 private:
  engine::EventToken token_ = 0;
};

TEST_F(UndoRepeat, AShortKeyPressUndoesOnce) {
  OpenWithActions(true);
  session->input().Hold(InputButtonName::Undo, 5);
  Frames(1);
  EXPECT_EQ(State(), "Undo");
  ASSERT_TRUE(Rest());
  Frames(60);
  EXPECT_EQ(Count(), 5);
}

TEST_F(UndoRepeat, AHeldKeyRepeatsAfterTheShortPressTime) {
  OpenWithActions(true);
  const double shortPress = session->input().ShortPressTime();
  session->input().Hold(InputButtonName::Undo, 0);
  Frames(1);
  const float pressed = Now();
  Frames(600);
  EXPECT_EQ(Count(), 0);
  ASSERT_EQ(undoTimes.size(), 6u);
  EXPECT_FLOAT_EQ(undoTimes[0], pressed);
  EXPECT_GE(undoTimes[1] - pressed, shortPress);
  session->input().Release(InputButtonName::Undo);
  Frames(2);
  EXPECT_EQ(State(), "InGame");
}

TEST_F(UndoRepeat, TheScreenButtonWaitsFourTenthsThenRepeats) {
  OpenWithActions(false);
  session->input().PressMouseButton(0);
  Frames(1);
  const float down = Now();
  inGame->TriggerFirstUndoByMousePointerDown();
  EXPECT_EQ(State(), "Undo");
  ASSERT_TRUE(Rest());
  EXPECT_EQ(Count(), 5);
  Frames(600);
  EXPECT_EQ(Count(), 0);
  ASSERT_EQ(undoTimes.size(), 6u);
  EXPECT_FLOAT_EQ(undoTimes[0], down);
  EXPECT_GT(undoTimes[1] - down, inGame->keepUndoTriggerTime);
  EXPECT_LT(undoTimes[1] - down, inGame->keepUndoTriggerTime + 0.05f);
  // Back to back from then on: each as soon as the one before has finished.
  for (std::size_t i = 2; i < undoTimes.size(); ++i) EXPECT_LT(undoTimes[i] - undoTimes[i - 1], 0.1f) << i;
}

TEST_F(UndoRepeat, ReleasingTheButtonStopsTheRepeat) {
  OpenWithActions(false);
  session->input().PressMouseButton(0);
  Frames(1);
  inGame->TriggerFirstUndoByMousePointerDown();
  Frames(10);
  inGame->ResetTimer();  // pointer up
  session->input().ReleaseMouseButton(0);
  Frames(120);
  EXPECT_EQ(Count(), 5);
  EXPECT_FALSE(inGame->isKeepUndo);
}

TEST_F(UndoRepeat, ReenteringTheHeldButtonResumesAfterThreeTenths) {
  OpenWithActions(false);
  session->input().PressMouseButton(0);
  Frames(1);
  inGame->TriggerFirstUndoByMousePointerDown();
  Frames(5);
  inGame->ResetTimer();  // the pointer leaves the button, still held
  Frames(60);
  EXPECT_EQ(Count(), 5);
  const float back = Now();
  inGame->CheckKeepUndo();
  EXPECT_TRUE(inGame->isKeepUndo);
  Frames(60);
  ASSERT_GE(undoTimes.size(), 2u);
  EXPECT_GT(undoTimes[1] - back, 0.3f - 0.02f);
  EXPECT_LT(undoTimes[1] - back, 0.3f + 0.05f);
}

TEST_F(UndoRepeat, NothingToUndoIsIgnored) {
  Open("play_room", false);
  session->input().PressMouseButton(0);
  Frames(1);
  inGame->TriggerFirstUndoByMousePointerDown();
  EXPECT_EQ(State(), "InGame");
  EXPECT_FALSE(inGame->isKeepUndo);
  Press(InputButtonName::Undo);
  Frames(2);
  EXPECT_EQ(State(), "InGame");
}

}  // namespace
