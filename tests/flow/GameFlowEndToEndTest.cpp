// Two runs of the whole game on one save folder: a new game through the opening dialogue and the
// first level (with a restart, a trap, an undo, the win and a replay of the best solution) back to
// the level map; then a second start that goes from the cover straight to the level map.
#include "MainFlowFixture.h"
#include "flow/DialoguePages.h"
#include "flow/DialogueStateAction.h"
#include "levelmap/LevelMapManager.h"
#include "platform/engine/Localization.h"
#include "platform/engine/Text.h"

namespace {

using B = InputButtonName;

// The in-game action count as drawn: its phrase (or its own text) with the tokens filled in.
std::string ActionCountText(MainScene& scene) {
  engine::UIView* view = scene.engine().ui().FindView("Game", "InGame");
  engine::GameObject* node = view ? view->Find("ActionCount") : nullptr;
  engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
  if (!text) return "<no action count text>";
  const engine::LocalizationService& l = scene.engine().localization();
  return l.SubstituteTokens(l.HasTranslation(text->translationKey) ? l.GetTranslation(text->translationKey) : text->text);
}

TEST_F(MainFlowTest, NewGameToTheFirstWinThenASecondRunStartsOnTheLevelMap) {
  Launch();
  EXPECT_TRUE(Visible("Cover"));
  input().PressAnyKey();
  ASSERT_TRUE(scene->RunUntilState("Dialogue"));
  EXPECT_FALSE(Visible("Cover"));
  EXPECT_TRUE(Visible("Dialogue"));
  std::vector<std::string> pages;
  const auto token = DialoguePages::ShowPageAction.Subscribe([&](const std::string& key) { pages.push_back(key); });
  ASSERT_TRUE(ThroughDialogue());
  DialoguePages::ShowPageAction.Unsubscribe(token);
  EXPECT_EQ(pages, (std::vector<std::string>{"Dialogue1", "Dialogue2", "Dialogue3", "Dialogue4"}));
  EXPECT_EQ(gm().CurrentLevelName(), "1");
  EXPECT_TRUE(Visible("InGame"));
  EXPECT_FALSE(Visible("Dialogue"));
  EXPECT_EQ(ActionCountText(*scene), "0");

  // A restart through the prompt: "no" is chosen first, one step up is "yes".
  gm().isPromptOnRestart = true;
  ASSERT_TRUE(PressTo(B::Horizontal, "InGame"));
  EXPECT_EQ(HistoryManager::GetActionCounts(), 1);
  EXPECT_TRUE(Visible("InGame"));
  EXPECT_EQ(ActionCountText(*scene), "1");
  ASSERT_TRUE(PressTo(B::Restart, "AskRestart"));
  ASSERT_TRUE(PressTo(B::Vertical, "AskRestart"));
  ASSERT_TRUE(PressTo(B::Select, "InGame"));
  EXPECT_EQ(HistoryManager::GetActionCounts(), 0);
  EXPECT_EQ(ActionCountText(*scene), "0");

  // The trap, and an undo from the failed screen.
  ASSERT_TRUE(PressTo(B::Vertical, "Failed", -1.0f));
  ASSERT_TRUE(PressTo(B::Undo, "InGame"));
  EXPECT_EQ(HistoryManager::GetActionCounts(), 0);

  // The win.
  ASSERT_TRUE(PressTo(B::Horizontal, "InGame"));
  ASSERT_TRUE(PressTo(B::Vertical, "Cleard", -1.0f));
  EXPECT_TRUE(Visible("Cleared"));
  EXPECT_EQ(scene->history().actionRecorder, "1R1D");

  // The best solution replayed from the best detail panel: the level is rebuilt and plays by itself.
  ASSERT_TRUE(PressTo(B::ViewDetail, "BestDetail"));
  ASSERT_TRUE(PressTo(B::Vertical, "BestDetail"));
  std::vector<bool> replaying;
  const auto replayToken = GameManager::OnReplayChanged.Subscribe([&](bool on) { replaying.push_back(on); });
  scene->flow().SetHistoryCapacity(64);
  input().Press(B::Select);
  scene->engine().Frame();
  EXPECT_FALSE(Visible("Cleared"));
  ASSERT_TRUE(scene->RunUntilState("Cleard"));
  GameManager::OnReplayChanged.Unsubscribe(replayToken);
  EXPECT_EQ(replaying, (std::vector<bool>{true, false}));
  std::vector<std::string> path;
  for (const auto& r : scene->flow().History()) path.emplace_back(r.to);
  EXPECT_EQ(path, (std::vector<std::string>{"PrepareReplay", "Restart", "InGame", "InAction", "InGame", "InAction", "LevelClearedTween", "Cleard"}));
  EXPECT_EQ(scene->history().actionRecorder, "1R1D");

  ASSERT_TRUE(PressTo(B::Back, "LevelMap"));
  EXPECT_TRUE(Visible("LevelMap"));
  EXPECT_FALSE(Visible("InGame"));
  EXPECT_FALSE(Visible("Cleared"));

  const nlohmann::json saved = SaveFile();
  ASSERT_TRUE(saved.is_object()) << log;
  EXPECT_EQ(saved.value("HasShowedDialogue", false), true);
  ASSERT_TRUE(saved.contains("PlayerLevelClearData"));
  EXPECT_EQ(saved["PlayerLevelClearData"][0], true);
  EXPECT_EQ(saved["PlayerBestActionCounts"][0], 2);
  EXPECT_EQ(saved["PlayerBestActionsDetailData"][0], "1R,1D");

  // The second run.
  Launch();
  input().PressAnyKey();
  ASSERT_TRUE(scene->RunUntilState("LevelMap"));
  bool viaDialogue = false;
  for (const auto& r : scene->flow().History()) viaDialogue = viaDialogue || r.to == "TransitToDialogue";
  EXPECT_FALSE(viaDialogue);
  EXPECT_FALSE(Visible("Cover"));
  EXPECT_TRUE(scene->levelMap().levelList[2].hasGetClear);
  EXPECT_EQ(gm().Progress().clearCounts, 1);
}

}  // namespace
