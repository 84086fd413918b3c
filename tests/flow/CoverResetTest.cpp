// The title screen's own keys: the reset key held there neither leaves the cover nor wipes anything, and
// the language keys switch the language without leaving it.
#include "MainFlowFixture.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Localization.h"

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

TEST_F(MainFlowTest, TheLanguageKeysSwitchTheLanguageOnTheCoverWithoutLeavingIt) {
  Launch();
  engine::LocalizationService& l = scene->engine().localization();
  ASSERT_GE(l.Languages().size(), 3u);
  const int first = l.GetCurrentLanguageIndex();
  input().Press(InputButtonName::NextLanguage);
  scene->engine().RunFrames(30);
  EXPECT_EQ(State(), "Cover");
  EXPECT_EQ(l.GetCurrentLanguageIndex(), (first + 1) % static_cast<int>(l.Languages().size()));
  input().Press(InputButtonName::PreviousLanguage);
  scene->engine().RunFrames(30);
  EXPECT_EQ(State(), "Cover");
  EXPECT_EQ(l.GetCurrentLanguageIndex(), first);
  EXPECT_FALSE(SaveDataManager::LoadHasShowedDialogue());

  input().Press(InputButtonName::Select);
  EXPECT_TRUE(scene->RunUntilState("Dialogue"));
}

}  // namespace
