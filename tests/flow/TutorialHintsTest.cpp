// The first two levels' hint panels as a new player meets them: every step of the first level's
// tutorial gate shows its hint while it gates, with the keys the bindings give.
#include "MainFlowFixture.h"

#include "dungeon/TutorialGate.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Localization.h"
#include "platform/engine/Text.h"
#include "levelmap/Level.h"

namespace {

using B = InputButtonName;

class TutorialHints : public MainFlowTest {
 public:
  void SetUp() override {
    MainFlowTest::SetUp();
    cataloguePath = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
  }
  float Alpha(const std::string& path) {
    engine::CanvasGroup* g = scene->engine().ui().FindView("Game", "Hints")->FindCanvasGroup(path);
    EXPECT_NE(g, nullptr) << path;
    return g ? g->alpha : -1.0f;
  }
  // The hint shown: its index, or -1 when the panel is away.
  int ShownHint() {
    if (Alpha("Level1Hinter") < 1.0f) return -1;
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
      if (Alpha("Level1Hinter/Hint" + std::to_string(i)) == 1.0f) {
        EXPECT_EQ(shown, -1) << "two hints at once";
        shown = i;
      }
    }
    return shown;
  }
  std::string Shown(const std::string& path) {
    const engine::Text* t = scene->engine().ui().FindView("Game", "Hints")->FindText(path);
    const engine::LocalizationService& l = scene->engine().localization();
    return l.HasTranslation(t->translationKey) ? l.GetTranslation(t->translationKey) : l.SubstituteTokens(t->text);
  }
  bool Act(const std::string& action, float axis = 1.0f) {
    input().Press(action, axis);
    scene->engine().Frame();
    return scene->RunUntilState("InGame");
  }
};

TEST_F(TutorialHints, EveryStepOfTheFirstLevelShowsItsHintWhileItGates) {
  Launch();
  input().PressAnyKey();
  ASSERT_TRUE(scene->RunUntilState("Dialogue"));
  ASSERT_TRUE(ThroughDialogue());
  scene->engine().RunFrames(2);
  EXPECT_EQ(ShownHint(), 0);

  ASSERT_TRUE(Act(B::Horizontal));  // to the sword
  scene->engine().RunFrames(2);
  EXPECT_EQ(ShownHint(), -1) << "a walk takes the first hint away";

  ASSERT_TRUE(Act(B::Vertical, -1.0f));  // down, the monster on the left
  scene->engine().RunFrames(2);
  EXPECT_EQ(ShownHint(), 1);
  EXPECT_EQ(TutorialGate::currentIndex, TutorialGate::kNoDirectionStep);
  EXPECT_EQ(Shown("Level1Hinter/Hint1/KeyboardMouseLayout/Text"), "Take the sword in hand: E or 2.");

  ASSERT_TRUE(Act(B::SwitchNext));
  scene->engine().RunFrames(2);
  EXPECT_EQ(ShownHint(), 2);
  EXPECT_EQ(TutorialGate::currentIndex, TutorialGate::kOnlyLeftStep);

  ASSERT_TRUE(Act(B::Horizontal, -1.0f));  // the strike; the door opens
  scene->engine().RunFrames(30);
  EXPECT_EQ(ShownHint(), 3);
  EXPECT_EQ(Shown("Level1Hinter/Hint3/KeyboardMouseLayout/Text"), "The door is open. Bare hands (Q or 1), then slide out.");
  ASSERT_TRUE(Act(B::SwitchPrevious));
  scene->engine().RunFrames(2);
  EXPECT_EQ(ShownHint(), 3) << "the door hint stays through switches";

  // The pad's wording when a pad is taken up.
  EXPECT_EQ(Shown("Level1Hinter/Hint3/GamepadLayout/Text"), "The door is open. Bare hands (LB), then slide out.");
}

TEST_F(TutorialHints, TheSecondLevelShowsItsHintUntilTheLevelClosesAndItsTrapTheFailedHint) {
  // The first level won; the map's selection on the second, which it opened.
  std::ofstream(folder / "SaveFile.json") << R"({"HasShowedDialogue": true, "LastLevelIndex": 3,
      "PlayerLevelShowData": [true, true], "PlayerLevelUnlockData": [true, true], "PlayerLevelClearData": [true],
      "PlayerBestActionCounts": [5]})";
  Launch();
  input().PressAnyKey();
  ASSERT_TRUE(scene->RunUntilState("LevelMap"));
  ASSERT_TRUE(PressTo(B::Select, "InGame"));
  ASSERT_EQ(gm().CurrentLevel()->levelName, "2");
  scene->engine().RunFrames(2);
  EXPECT_EQ(Alpha("Level2Hinter"), 1.0f);
  EXPECT_EQ(ShownHint(), -1) << "the first level's hints stay away";
  EXPECT_EQ(Shown("Level2Hinter/Hint/KeyboardMouseLayout/Text"), "A trap ends the try: undo with Z, restart with R.");

  // The trap: the failed hint comes in with the keys that work, and goes with the undo.
  EXPECT_EQ(Alpha("UndoRestartHinter"), 0.0f);
  ASSERT_TRUE(PressTo(B::Vertical, "Failed", -1.0f));
  scene->engine().RunFrames(2);
  EXPECT_EQ(Alpha("UndoRestartHinter"), 1.0f);
  EXPECT_EQ(Shown("UndoRestartHinter/Hint/KeyboardMouseLayout/Text"), "Caught! Undo (Z) or restart (R)");
  EXPECT_EQ(Shown("UndoRestartHinter/Hint/GamepadLayout/Text"), "Caught! Undo (X) or restart (Y)");
  ASSERT_TRUE(PressTo(B::Undo, "InGame"));
  scene->engine().RunFrames(2);
  EXPECT_EQ(Alpha("UndoRestartHinter"), 0.0f);
  ASSERT_TRUE(PressTo(B::Back, "LevelMap"));
  scene->engine().RunFrames(2);
  EXPECT_EQ(Alpha("Level2Hinter"), 0.0f);
}

}  // namespace
