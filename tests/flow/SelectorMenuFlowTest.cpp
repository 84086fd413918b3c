// The menu screens' selectors as the flow's states drive them: the default choice on entry, the keys'
// moves with their sound, the pointer only while the screen's state is active, and "Select" acting
// on the chosen button.
#include "MainFlowFixture.h"
#include "platform/engine/HeadlessAudioMixer.h"
#include "platform/engine/Scene.h"
#include "screens/AskRestartUIManager.h"
#include "screens/ClearedUIManager.h"
#include "screens/MenuScreens.h"

namespace {

using B = InputButtonName;

class SelectorMenuFlow : public MainFlowTest {
 protected:
  void Start() {
    std::ofstream(folder / "SaveFile.json") << R"({"HasShowedDialogue": true})";
    Launch();
    // The main scene gives every menu screen its manager; a scene built without them gets them here.
    engine::Scene& s = scene->engine().scene();
    if (!s.FindObjectOfType<ClearedUIManager>()) MenuScreens::Attach(*s.Find("Main"));
    input().PressAnyKey();
    scene->engine().Frame();
    ASSERT_TRUE(scene->RunUntilState("LevelMap"));
    ASSERT_TRUE(PressTo(B::Select, "InGame"));
  }
  void Win() {
    ASSERT_TRUE(PressTo(B::Horizontal, "InGame"));
    ASSERT_TRUE(PressTo(B::Vertical, "Cleard", -1.0f));
  }
  template <class T>
  T& Screen() {
    return *scene->engine().scene().FindObjectOfType<T>();
  }
  int SelectSounds() {
    auto* mixer = dynamic_cast<engine::HeadlessAudioMixer*>(&scene->engine().audio());
    int n = 0;
    for (const auto& c : mixer->Calls().Calls()) n += c.op == "PlaySound" && c.name == "UISelect";
    return n;
  }
  void Hover(const std::string& view, const std::string& button) {
    scene->engine().ui().FindView("Game", view)->FindButton(button)->PointerEnter();
  }
};

TEST_F(SelectorMenuFlow, TheClearedScreenOpensOnTheLevelMapButtonAndWrapsBothWays) {
  Start();
  Win();
  auto& cleared = Screen<ClearedUIManager>();
  const int sounds = SelectSounds();
  EXPECT_EQ(cleared.GetCurrentSelectButtonIndex(), ClearedUIManager::kBackToLevelMapButton);
  ASSERT_TRUE(PressTo(B::Vertical, "Cleard", -1.0f));
  EXPECT_EQ(cleared.GetCurrentSelectButtonIndex(), ClearedUIManager::kRestartButton);
  ASSERT_TRUE(PressTo(B::Vertical, "Cleard", 1.0f));
  EXPECT_EQ(cleared.GetCurrentSelectButtonIndex(), ClearedUIManager::kBackToLevelMapButton);
  EXPECT_EQ(SelectSounds(), sounds + 2);

  // Chosen before the best moves panel, kept after it; then "Select" takes it.
  ASSERT_TRUE(PressTo(B::Vertical, "Cleard", 1.0f));
  ASSERT_TRUE(PressTo(B::ViewDetail, "BestDetail"));
  Hover("Cleared", "Undo");  // under the panel: the cleared screen is not listening
  ASSERT_TRUE(PressTo(B::Back, "Cleard"));
  EXPECT_EQ(cleared.GetCurrentSelectButtonIndex(), ClearedUIManager::kBestDetailButton);
  Hover("Cleared", "Undo");
  EXPECT_EQ(cleared.GetCurrentSelectButtonIndex(), ClearedUIManager::kUndoButton);
  ASSERT_TRUE(PressTo(B::Select, "InGame"));
  EXPECT_EQ(HistoryManager::GetActionCounts(), 1);  // the undo, one action before the goal

  // A new win chooses the level map again, silently.
  const int before = SelectSounds();
  ASSERT_TRUE(PressTo(B::Vertical, "Cleard", -1.0f));
  EXPECT_EQ(cleared.GetCurrentSelectButtonIndex(), ClearedUIManager::kBackToLevelMapButton);
  EXPECT_EQ(SelectSounds(), before);
}

TEST_F(SelectorMenuFlow, TheRestartPromptOpensOnNoAndEitherDirectionToggles) {
  Start();
  gm().isPromptOnRestart = true;
  ASSERT_TRUE(PressTo(B::Horizontal, "InGame"));
  auto& prompt = Screen<AskRestartUIManager>();
  prompt.SetSelectorPosition(AskRestartUIManager::kYesButton, false);  // left there by an earlier visit
  ASSERT_TRUE(PressTo(B::Restart, "AskRestart"));
  EXPECT_EQ(prompt.GetCurrentSelectButtonIndex(), AskRestartUIManager::kNoButton);
  const int sounds = SelectSounds();
  for (float axis : {1.0f, -1.0f, -1.0f, 1.0f}) {
    const int was = prompt.GetCurrentSelectButtonIndex();
    ASSERT_TRUE(PressTo(B::Vertical, "AskRestart", axis));
    EXPECT_EQ(prompt.GetCurrentSelectButtonIndex(), 1 - was) << axis;
  }
  EXPECT_EQ(SelectSounds(), sounds + 4);
  Hover("AskRestart", "Yes");
  EXPECT_EQ(prompt.GetCurrentSelectButtonIndex(), AskRestartUIManager::kYesButton);
  Hover("AskRestart", "No");
  ASSERT_TRUE(PressTo(B::Select, "InGame"));
  EXPECT_EQ(HistoryManager::GetActionCounts(), 1);  // "no" keeps the level as it was
}

}  // namespace
