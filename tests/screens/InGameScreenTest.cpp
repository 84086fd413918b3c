/*
 * Drives an InGameUIManager over the shipped in-game layout and checks what ends up on the
 * buttons, canvas groups, selectors and text tokens. SetUp loads the layout first, then adds the
 * manager and runs one frame, so a test starts with the manager already bound to the nodes. Tests
 * act on the manager directly or through the static actions of GameManager and HistoryManager, and
 * read the result back by node name. The engine is new for each test, but LevelContext::Fallback()
 * lives outside it, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dungeon/LevelContext.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"
#include "screens/GameUILayoutManager.h"
#include "screens/InGameUIManager.h"
#include "ScreenFixture.h"

namespace {

struct InGameScreen : ScreenFixture {
  InGameUIManager* ui = nullptr;
  void SetUp() override {
    ScreenFixture::SetUp();
    ui = &main.AddComponent<InGameUIManager>();
    engine.Frame();
  }
};

TEST_F(InGameScreen, BindsEveryPartOfTheLayout) {
  // Fatal, because every check below would fail as well on a manager that isn't bound.
  ASSERT_TRUE(ui->IsBound());
  for (engine::Button* b : {ui->optionsButton, ui->undoButton, ui->restartButton, ui->bestDetailButton, ui->stopButton,
                            ui->emptyButton, ui->swordButton, ui->bowButton, ui->shieldButton, ui->gloveButton}) {
    EXPECT_NE(b, nullptr);
  }
  for (engine::Image* s : {ui->optionsButtonSelector, ui->undoButtonSelector, ui->restartButtonSelector,
                           ui->bestDetailButtonSelector, ui->stopButtonSelector, ui->airWallImage, ui->airWallCollider}) {
    EXPECT_NE(s, nullptr);
  }
  // A button and its hint are separate groups that must show the same alpha; the states table
  // checks Stop with StopHint and BestDetail with BestDetailHint.
  EXPECT_EQ(ui->detailButtonCanvasGroups.size(), 2u);
  EXPECT_EQ(ui->stopButtonCanvasGroups.size(), 2u);
  EXPECT_EQ(ui->keyboardMouseLayoutCanvasGroups.size(), 1u);
  EXPECT_EQ(ui->gamepadLayoutCanvasGroups.size(), 1u);
  EXPECT_NE(ui->inputHintCanvasGroup, nullptr);
  EXPECT_NE(ui->optionsCanvasGroup, nullptr);
}

// What a player sees of the buttons in each screen state.
struct Look {
  // Alphas of the groups: 1 is fully shown, 0.4 dimmed and 0 hidden. The value for others is read
  // from KeyboardMouseLayout.
  float stop, others, detail;
  // Kept apart from the alphas because the two don't always agree: during a replay the detail
  // button has alpha 0 and is still interactable.
  bool stopInteractable, detailInteractable;
};

struct StateCase {
  const char* name;
  // Called after the loop has reset the stop and other buttons. The cases that go through
  // GameManager's actions ignore the argument.
  std::function<void(InGameUIManager&)> enter;
  Look look;
};

TEST_F(InGameScreen, ScreenStatesTable) {
  const StateCase cases[] = {
      {"new level never won", [](InGameUIManager&) { GameManager::ShowDetailButtonAction(false); },
       {0, 1, 0.4f, false, false}},
      {"won level", [](InGameUIManager&) { GameManager::ShowDetailButtonAction(true); }, {0, 1, 1, false, true}},
      {"replay running",
       [](InGameUIManager&) {
         // The level counts as won first, so the alpha of 0 expected here comes from the replay; a
         // level never won would show 0.4.
         GameManager::ShowDetailButtonAction(true);
         GameManager::OnReplayChanged(true);
       },
       {1, 0.4f, 0, true, true}},
      {"replay stopped",
       [](InGameUIManager&) {
         GameManager::ShowDetailButtonAction(true);
         GameManager::OnReplayChanged(true);
         GameManager::OnReplayChanged(false);
       },
       {0, 1, 1, false, true}},
      {"failed on a won level",
       [](InGameUIManager& m) {
         // Being dead outweighs having won: alpha drops from 1 to 0.4 and the button stops being
         // interactable.
         m.ShowDetailButton(true);
         m.SetDetailButtonWhenPlayerDead(true);
       },
       {0, 1, 0.4f, false, false}},
      {"failed then undone",
       [](InGameUIManager& m) {
         m.ShowDetailButton(true);
         m.SetDetailButtonWhenPlayerDead(true);
         // Leaving the dead state brings back what ShowDetailButton last set, here alpha 1 and
         // interactable.
         m.SetDetailButtonWhenPlayerDead(false);
       },
       {0, 1, 1, false, true}},
      {"failed then undone, never won",
       [](InGameUIManager& m) {
         m.ShowDetailButton(false);
         m.SetDetailButtonWhenPlayerDead(true);
         // The same undo must not switch the button on: ShowDetailButton(false) came first, so it
         // stays at 0.4.
         m.SetDetailButtonWhenPlayerDead(false);
       },
       {0, 1, 0.4f, false, false}},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One manager serves all the cases, so a replay look left by the case before is undone here:
    // after "replay running" the stop button is at 1 and the others at 0.4. The detail button
    // isn't reset, because each case sets it itself.
    ui->ShowStopButton(false);
    ui->SetOtherButtonsVisible(true);
    c.enter(*ui);
    EXPECT_FLOAT_EQ(Group("Stop").alpha, c.look.stop);
    EXPECT_FLOAT_EQ(Group("StopHint").alpha, c.look.stop);
    // The table holds exactly 0 or 1 for stop, so a plain comparison is enough: the group catches
    // the pointer only when it is shown.
    EXPECT_EQ(Group("Stop").blocksRaycasts, c.look.stop == 1);
    EXPECT_FLOAT_EQ(Group("KeyboardMouseLayout").alpha, c.look.others);
    EXPECT_FLOAT_EQ(Group("BestDetail").alpha, c.look.detail);
    EXPECT_FLOAT_EQ(Group("BestDetailHint").alpha, c.look.detail);
    EXPECT_EQ(Button("Stop").interactable, c.look.stopInteractable);
    EXPECT_EQ(Button("BestDetail").interactable, c.look.detailInteractable);
  }
}

TEST_F(InGameScreen, StopButtonIsHiddenAndUnclickableFromTheStart) {
  EXPECT_FLOAT_EQ(Group("Stop").alpha, 0);
  // Asks by position, the way a click finds its target, so a hidden button that still caught the
  // pointer would be noticed.
  EXPECT_EQ(engine.ui().ButtonAt(Node("Stop").GetComponent<engine::RectTransform>()->WorldCenter()), nullptr);
}

TEST_F(InGameScreen, FailedScreenDimsOptionsAndLocksTheEquipment) {
  ui->ShowOptionsInteractable(false);
  ui->SetEquipsInteractable(false);
  EXPECT_FLOAT_EQ(Group("Options").alpha, 0.4f);
  EXPECT_FALSE(Button("Options").interactable);
  // The slot is added to the message, as the line number alone wouldn't tell which of the five
  // failed.
  for (const char* slot : {"Empty", "Sword", "Bow", "Shield", "Glove"}) EXPECT_FALSE(Button(slot).interactable) << slot;
  ui->ShowOptionsInteractable(true);
  ui->SetEquipsInteractable(true);
  EXPECT_FLOAT_EQ(Group("Options").alpha, 1);
  EXPECT_TRUE(Button("Glove").interactable);
}

TEST_F(InGameScreen, HintsAndLayoutVariants) {
  // A value between the two ends shows that the alpha is passed on as given and not turned into
  // shown or hidden.
  GameManager::SetInputHintAlphaAction(0.5f);
  EXPECT_FLOAT_EQ(Group("InputHint").alpha, 0.5f);
  // Switched there and back, since each direction has to change both groups; otherwise both sets
  // of hints could be visible at once.
  ui->SwitchToGamepadLayout(true);
  EXPECT_FLOAT_EQ(Group("KeyboardMouseLayout").alpha, 0);
  EXPECT_FLOAT_EQ(Group("GamepadLayout").alpha, 1);
  ui->SwitchToGamepadLayout(false);
  EXPECT_FLOAT_EQ(Group("KeyboardMouseLayout").alpha, 1);
  EXPECT_FLOAT_EQ(Group("GamepadLayout").alpha, 0);
}

TEST_F(InGameScreen, SelectorsGoOffButTheStopOneStaysDuringAReplay) {
  for (const char* b : {"Options/Selector", "Undo/Selector", "Restart/Selector", "BestDetail/Selector", "Stop/Selector"}) {
    // All are switched on first, so that finding one off later says something about ResetSelector.
    Image(b).SetEnabled(true);
  }
  // ResetSelector reads the replay flag while it runs. The flag is shared between tests, so it is
  // put back right after the call.
  LevelContext::Fallback().isOnReplay = true;
  ui->ResetSelector();
  LevelContext::Fallback().isOnReplay = false;
  EXPECT_FALSE(Image("Options/Selector").enabled());
  EXPECT_FALSE(Image("BestDetail/Selector").enabled());
  EXPECT_TRUE(Image("Stop/Selector").enabled());
  // With the replay over, the same call switches the stop selector off too.
  ui->ResetSelector();
  EXPECT_FALSE(Image("Stop/Selector").enabled());
}

TEST_F(InGameScreen, AirWallBlocksTheLevelButNotTheButtons) {
  // The last argument leaves out the animation, so the raycasts meet a view that is already in
  // place.
  engine.ui().Show("Game", "InGame", false);
  const engine::Vec2 overLevel{120, 200};
  const engine::Vec2 overRestart = Node("Restart").GetComponent<engine::RectTransform>()->WorldCenter();
  ui->SetAirWall(false, false);
  EXPECT_EQ(engine.ui().Raycast(overLevel).target, nullptr);
  // The first flag drives the visible AirWall image and the second the AirWallCollider, so the
  // level can be closed to the pointer with nothing drawn over it.
  ui->SetAirWall(false, true);
  EXPECT_EQ(engine.ui().Raycast(overLevel).target, &Node("AirWallCollider"));
  EXPECT_FALSE(Image("AirWall").enabled());
  // With the collider on, a button must still be found at its own place; only the level behind is
  // shut off.
  EXPECT_EQ(engine.ui().ButtonAt(overRestart), &Button("Restart"));
  ui->SetAirWall(true, true);
  EXPECT_TRUE(Image("AirWall").enabled());
}

TEST_F(InGameScreen, ActionCountAndCrownTokens) {
  HistoryManager::OnActionCountsChanged(12);
  EXPECT_EQ(engine.localization().GetToken("THIS_ACTION_CONUTS"), "12");
  GameManager::SetCrownImageAction(true);
  // The token holds a sprite tag for the text to draw: index 4 when the flag is true, 16 when it
  // is false.
  EXPECT_EQ(engine.localization().GetToken("CROWN_SPRITE"), "<sprite=4>");
  GameManager::SetCrownImageAction(false);
  EXPECT_EQ(engine.localization().GetToken("CROWN_SPRITE"), "<sprite=16>");
}

TEST_F(InGameScreen, ReloadedViewIsBoundAgain) {
  // Loads the same layout again while the manager is still bound to the first tree, so the
  // pointers it holds are about to go stale.
  const auto result = engine::LoadUILayoutFile(engine.scene(), std::string(GAME_ASSETS_DIR) + "/ui/in_game.json");
  ASSERT_TRUE(result.ok());
  // The fixture's own pointer needs renewing as well, because Group and Button search through it.
  view = engine.ui().FindView("Game", "InGame");
  engine.Frame();  // the old tree goes at the end of the frame
  ui->ShowDetailButton(true);
  EXPECT_FLOAT_EQ(Group("BestDetail").alpha, 1);
  // Comparing addresses shows that the manager now holds the new tree's button and not one from
  // the old tree.
  EXPECT_EQ(ui->bestDetailButton, &Button("BestDetail"));
}

// Records the order in which the layout switch reaches the screens.
struct FakeScreen : engine::Component, GamepadLayoutScreen {
  // Only the log's address is kept, so all the fakes append to one list owned by the test.
  FakeScreen(LayoutScreen s, std::vector<LayoutScreen>& log) : slot(s), calls(&log) {}
  LayoutScreen LayoutSlot() const override { return slot; }
  void SwitchToGamepadLayout(bool) override { calls->push_back(slot); }
  LayoutScreen slot;
  std::vector<LayoutScreen>* calls;
};

TEST_F(InGameScreen, LayoutSwitchReachesTheScreensInTheirFixedOrder) {
  std::vector<LayoutScreen> calls;
  // DungeonInfo is added first but expected last, so calling the screens in the order of their
  // creation would fail.
  main.AddComponent<FakeScreen>(LayoutScreen::DungeonInfo, calls);
  main.AddComponent<FakeScreen>(LayoutScreen::LevelMap, calls);
  main.AddComponent<FakeScreen>(LayoutScreen::Cleared, calls);
  engine::GameObject& holder = engine.scene().CreateGameObject("Layout");
  holder.AddComponent<GameUILayoutManager>();
  GameUILayoutManager* manager = GameUILayoutManager::Instance(&engine.scene());
  ASSERT_NE(manager, nullptr);
  manager->SwitchLayoutToGamepad(true);
  EXPECT_EQ(calls, (std::vector<LayoutScreen>{LayoutScreen::LevelMap, LayoutScreen::Cleared, LayoutScreen::DungeonInfo}));
  EXPECT_FLOAT_EQ(Group("GamepadLayout").alpha, 1);  // the in-game screen sits between cleared and information
}

}  // namespace
