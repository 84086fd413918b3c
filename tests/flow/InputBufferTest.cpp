// One input is kept during an action, for 0.25 s, and carried out when the in-game state returns.
#include "FlowFixture.h"
#include "dungeon/Player.h"

namespace {

using InputBuffer = FlowTest;

TEST_F(InputBuffer, ADirectionPressedDuringAShortWalkRunsOnReturn) {
  Open("play_room");
  Press(InputButtonName::Horizontal, -1);  // one cell to the left
  Frames(2);
  ASSERT_EQ(State(), "InAction");
  Press(InputButtonName::Vertical, 1);
  Frames(1);
  EXPECT_EQ(gm().inputBuffer.bufferInputType, BufferInputType::Direction);
  EXPECT_EQ(Record(), "1L");  // nothing runs during the action
  ASSERT_TRUE(Rest());
  EXPECT_EQ(Record(), "1L1U");
  EXPECT_EQ(gm().inputBuffer.bufferInputType, BufferInputType::None);
}

TEST_F(InputBuffer, TheNewestInputWins) {
  Open("play_room");
  Press(InputButtonName::Horizontal, -1);
  Frames(2);
  Press(InputButtonName::Horizontal, 1);
  Frames(1);
  Press(InputButtonName::Vertical, 1);
  Frames(1);
  ASSERT_TRUE(Rest());
  EXPECT_EQ(Record(), "1L1U");
  Frames(30);
  EXPECT_EQ(Record(), "1L1U");
}

TEST_F(InputBuffer, AnInputOlderThanAQuarterSecondIsDropped) {
  Open("play_room");
  Press(InputButtonName::Horizontal, 1);  // four cells: half a second
  Frames(2);
  Press(InputButtonName::Vertical, 1);
  Frames(1);
  EXPECT_EQ(gm().inputBuffer.bufferInputType, BufferInputType::Direction);
  Frames(16);  // a little over 0.25 s later, still walking
  EXPECT_EQ(State(), "InAction");
  EXPECT_EQ(gm().inputBuffer.bufferInputType, BufferInputType::None);
  ASSERT_TRUE(Rest());
  Frames(30);
  EXPECT_EQ(Record(), "1R");
  EXPECT_EQ(State(), "InGame");
}

TEST_F(InputBuffer, ABufferedWalkIntoAWallTurnsAndWaits) {
  Open("play_room");
  Press(InputButtonName::Horizontal, -1);
  Frames(2);
  Press(InputButtonName::Horizontal, -1);  // the wall is next to the cell the hero walks to
  Frames(1);
  ASSERT_TRUE(Rest());
  EXPECT_EQ(gm().inputBuffer.bufferInputType, BufferInputType::None);
  const auto entries = session->flow().History().size();
  Frames(30);
  EXPECT_EQ(session->flow().History().size(), entries);
  EXPECT_EQ(Record(), "1L");
  EXPECT_EQ(session->hero()->FaceDirection(), (engine::Vec2{-1, 0}));
}

TEST_F(InputBuffer, ASwitchDuringAnActionHappensOnceOnReturn) {
  Open("play_room");
  Play("1L,1U");  // the sword
  ASSERT_TRUE(session->hero()->hasSword);
  Press(InputButtonName::Vertical, -1);  // one cell down
  Frames(2);
  Press(InputButtonName::SwitchNext);
  Frames(1);
  EXPECT_EQ(gm().inputBuffer.bufferInputType, BufferInputType::SwitchEquipToNear);
  Frames(3);
  EXPECT_EQ(session->hero()->currentEquip, EquipType::Empty);  // not during the action
  ASSERT_TRUE(Rest());
  EXPECT_EQ(session->hero()->currentEquip, EquipType::Sword);
  EXPECT_EQ(gm().inputBuffer.bufferInputType, BufferInputType::None);
  // Striking the wall changes nothing and returns to the in-game state; the switch is not repeated.
  Play("2L");
  EXPECT_EQ(session->hero()->currentEquip, EquipType::Sword);
  Play("undo");
  EXPECT_EQ(Record(), "1L1U");
  EXPECT_EQ(session->hero()->currentEquip, EquipType::Empty);
}

TEST_F(InputBuffer, ADirectSwitchKeyIsBufferedToo) {
  Open("play_room");
  Play("1L,1U");
  Press(InputButtonName::Vertical, -1);
  Frames(2);
  Press(InputButtonName::SwitchToSword);
  Frames(1);
  EXPECT_EQ(gm().inputBuffer.bufferInputType, BufferInputType::SwitchEquipDirectly);
  EXPECT_EQ(gm().inputBuffer.bufferEquipSwitchType, EquipType::Sword);
  ASSERT_TRUE(Rest());
  EXPECT_EQ(session->hero()->currentEquip, EquipType::Sword);
}

TEST_F(InputBuffer, AnUndoDropsWhatWasBuffered) {
  Open("play_room");
  Play("1R");
  gm().inputBuffer.bufferInputType = BufferInputType::Direction;  // as left by an action that ended in a result screen
  gm().inputBuffer.bufferInputDirection = Direction::Up;
  Press(InputButtonName::Undo);
  Frames(1);
  ASSERT_TRUE(Rest());
  EXPECT_EQ(Record(), "");
  EXPECT_EQ(gm().inputBuffer.bufferInputType, BufferInputType::None);
}

struct PlatformCase {
  Platform platform;
  bool pointer;  // swipes, the wheel and the direct keys are read
};

class InputByPlatform : public FlowTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(InputByPlatform, PointerInputOnlyWhereThereIsAPointer) {
  const PlatformCase c = GetParam();
  Open("play_room", false, c.platform);
  Play("1L,1U");
  EXPECT_EQ(session->input().OnSwipe.ListenerCount(), c.pointer ? 1u : 0u);
  Press(InputButtonName::MouseScrollWheel, -1);  // down: the next equipment
  Frames(1);
  EXPECT_EQ(session->hero()->currentEquip == EquipType::Sword, c.pointer);
  if (!c.pointer) {
    ASSERT_TRUE(session->SwitchEquip(EquipType::Sword));
  }
  Press(InputButtonName::SwitchToEmpty);
  Frames(1);
  EXPECT_EQ(session->hero()->currentEquip == EquipType::Empty, c.pointer);
  if (!c.pointer) {
    ASSERT_TRUE(session->SwitchEquip(EquipType::Empty));
  }
  session->input().Swipe({0, -50});
  Frames(1);
  ASSERT_TRUE(Rest());
  EXPECT_EQ(Record(), c.pointer ? "1L1U1D" : "1L1U");
}

INSTANTIATE_TEST_SUITE_P(Platforms, InputByPlatform,
                         ::testing::Values(PlatformCase{Platform::STANDALONE, true}, PlatformCase{Platform::SWITCH, false},
                                           PlatformCase{Platform::ANDROID, true}));

}  // namespace
