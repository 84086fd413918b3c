// The reset key on the title screen: held there it neither leaves the cover nor wipes anything.
#include "MainFlowFixture.h"
#include "persistence/SaveDataManager.h"

namespace {

TEST_F(MainFlowTest, TheResetKeyIsNotTheKeyThatLeavesTheCover) {
  Launch();
  input().Hold(InputButtonName::Reset, 0);
  scene->engine().RunFrames(90);
  EXPECT_EQ(State(), "Cover");
  EXPECT_TRUE(Visible("Cover"));

  // Another key during the hold leaves it; the hold, begun on the title, still wipes nothing.
  input().Press(InputButtonName::Select);
  ASSERT_TRUE(scene->RunUntilState("Dialogue"));
  scene->engine().RunFrames(60);
  EXPECT_EQ(State(), "Dialogue");
  input().Release(InputButtonName::Reset);
  scene->engine().RunFrames(2);
  EXPECT_TRUE(SaveDataManager::LoadHasShowedDialogue()) << "a wipe would have cleared the mark";
}

}  // namespace
