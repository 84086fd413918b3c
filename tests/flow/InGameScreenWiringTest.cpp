// The main scene with its in-game screen: a front end's services go in before the flow reads them,
// the screen's layout replaces the placeholder view, and the in-game and failed states drive the
// screen's blocker, selectors, hints and resting buttons.
#include <functional>
#include <memory>

#include "MainFlowFixture.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "screens/GameUILayoutManager.h"
#include "screens/InGameUIManager.h"

namespace {

using B = InputButtonName;

// A save on which the first level has been won: its detail button is live when it is built.
std::string FirstLevelWonSave() {
  nlohmann::json clear = nlohmann::json::array();
  for (int i = 0; i < 150; ++i) clear.push_back(i == 0);
  return nlohmann::json{{"HasShowedDialogue", true},
                        {"PlayerLevelClearData", clear},
                        {"PlayerBestActionCounts", {2}},
                        {"PlayerBestActionsDetailData", {"1R,1D"}}}
      .dump();
}

class InGameScreenWiring : public MainFlowTest {
 public:
  MainScene::Options Options() {
    MainScene::Options options;
    options.cataloguePath = std::string(TEST_DATA_DIR) + "/flow/flow_catalogue.json";
    options.saveFolder = folder.string();
    options.logger = [this](std::string_view line) { log += std::string(line) + "\n"; };
    return options;
  }

  // From the saved game straight into the first level.
  void OpenFirstLevel(const std::string& saved) {
    std::ofstream(folder / "SaveFile.json") << saved;
    Launch();
    input().PressAnyKey();
    scene->engine().Frame();
    ASSERT_TRUE(scene->RunUntilState("LevelMap"));
    ASSERT_TRUE(PressTo(B::Select, "InGame"));
    ui = &scene->inGameScreen();
    ASSERT_TRUE(ui->IsBound());
  }

  InGameUIManager* ui = nullptr;
};

TEST_F(InGameScreenWiring, FrontEndInputIsInPlaceBeforeTheFlowReadsIt) {
  engine::ScriptedInput* own = nullptr;
  int calls = 0;
  MainScene::Options options = Options();
  options.configureEngine = [&](engine::Engine& e) {
    ++calls;
    auto input = std::make_unique<engine::ScriptedInput>();
    own = input.get();
    e.SetInput(std::move(input));
  };
  scene = std::make_unique<MainScene>(options);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(&scene->input(), own);
  ASSERT_TRUE(scene->RunUntilState("Cover", 100));
  // The title screen reads the installed input, not the one the engine came with.
  own->PressAnyKey();
  scene->engine().Frame();
  EXPECT_TRUE(scene->RunUntilState("Dialogue"));
}

TEST_F(InGameScreenWiring, TheScreenLayoutReplacesThePlaceholderView) {
  Launch();
  engine::UIView* view = scene->engine().ui().FindView("Game", "InGame");
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->Find("AirWall"), nullptr);  // only the screen's own layout has the blocker
  EXPECT_NE(view->Find("ActionCount"), nullptr);
  EXPECT_TRUE(scene->inGameScreen().IsBound());
  EXPECT_EQ(scene->inGameScreen().undoButton, view->FindButton("Undo"));
  GameUILayoutManager* layout = GameUILayoutManager::Instance(&scene->engine().scene());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->screens[static_cast<int>(LayoutScreen::InGame)], &scene->inGameScreen());
}

TEST_F(InGameScreenWiring, AMissingScreenLayoutIsReportedAndTheGameStillStarts) {
  MainScene::Options options = Options();
  options.inGameViewPath = (folder / "no_such_layout.json").string();
  scene = std::make_unique<MainScene>(options);
  ASSERT_FALSE(scene->errors().empty());
  EXPECT_NE(scene->errors().front().find("no_such_layout.json"), std::string::npos) << scene->errors().front();
  EXPECT_EQ(scene->inGameScreen().airWall, nullptr);  // the placeholder view has no blocker
  EXPECT_TRUE(scene->RunUntilState("Cover", 100));
}

TEST_F(InGameScreenWiring, InGameFreesTheLevelAndAPanelBlocksItAgain) {
  OpenFirstLevel(R"({"HasShowedDialogue": true})");
  EXPECT_FALSE(ui->airWallImage->enabled());
  EXPECT_FALSE(ui->airWallCollider->raycastTarget);
  EXPECT_FLOAT_EQ(ui->inputHintCanvasGroup->alpha, 1.0f);

  ui->optionsButtonSelector->SetEnabled(true);  // the pointer rested on the button
  ASSERT_TRUE(ClickTo("InGame", "Options", "InGameOptions"));
  EXPECT_TRUE(ui->airWallImage->enabled());
  EXPECT_TRUE(ui->airWallCollider->raycastTarget);
  EXPECT_FALSE(ui->optionsButtonSelector->enabled());
  EXPECT_FLOAT_EQ(ui->inputHintCanvasGroup->alpha, 0.5f);

  ASSERT_TRUE(PressTo(B::Back, "InGame"));
  EXPECT_FALSE(ui->airWallImage->enabled());
  EXPECT_FALSE(ui->airWallCollider->raycastTarget);
  EXPECT_FLOAT_EQ(ui->inputHintCanvasGroup->alpha, 1.0f);
}

TEST_F(InGameScreenWiring, TheFailedScreenRestsItsButtonsAndTheUndoRestoresThem) {
  OpenFirstLevel(FirstLevelWonSave());
  ASSERT_TRUE(ui->bestDetailButton->interactable);  // a level won before

  ASSERT_TRUE(PressTo(B::Vertical, "Failed", -1.0f));
  EXPECT_FALSE(ui->airWallImage->enabled());
  EXPECT_TRUE(ui->airWallCollider->raycastTarget);
  EXPECT_FALSE(ui->optionsButton->interactable);
  EXPECT_FLOAT_EQ(ui->optionsCanvasGroup->alpha, 0.4f);
  for (engine::Button* b : {ui->emptyButton, ui->swordButton, ui->bowButton, ui->shieldButton, ui->gloveButton}) {
    EXPECT_FALSE(b->interactable) << b->gameObject().name;
  }
  EXPECT_FALSE(ui->bestDetailButton->interactable);
  EXPECT_FLOAT_EQ(ui->detailButtonCanvasGroups.front()->alpha, 0.4f);
  ui->undoButtonSelector->SetEnabled(true);
  // A resting button does nothing; the undo button still answers.
  ui->optionsButton->Click();
  scene->engine().Frame();
  EXPECT_EQ(State(), "Failed");
  ASSERT_TRUE(PressTo(B::Undo, "InGame"));

  EXPECT_FALSE(ui->undoButtonSelector->enabled());
  EXPECT_FALSE(ui->airWallImage->enabled());  // the in-game state has freed the level again
  EXPECT_TRUE(ui->optionsButton->interactable);
  EXPECT_FLOAT_EQ(ui->optionsCanvasGroup->alpha, 1.0f);
  for (engine::Button* b : {ui->emptyButton, ui->swordButton, ui->bowButton, ui->shieldButton, ui->gloveButton}) {
    EXPECT_TRUE(b->interactable) << b->gameObject().name;
  }
  EXPECT_TRUE(ui->bestDetailButton->interactable);
  EXPECT_FLOAT_EQ(ui->detailButtonCanvasGroups.front()->alpha, 1.0f);
}

}  // namespace
