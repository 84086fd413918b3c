// The level map's selection frame in the whole main scene on the shipped catalogue: which slots the
// arrows and the wheel reach, the key repeat of a held direction, "Select" on locked cells, and a
// click or tap on a cell against a drag of the map.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MainFlowFixture.h"
#include "flow/LevelMapStateAction.h"
#include "levelmap/CameraMovementController.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapHinterManager.h"
#include "levelmap/LevelMapManager.h"
#include "levelmap/LevelMapPointer.h"
#include "levelmap/LevelMapUIManager.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Localization.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

using B = InputButtonName;

// Levels "1" to "4" (slots 2 to 5) won, "5" (slot 11) open, and "S1" (slot 29, row 4) shown but locked,
// so the unlocked line is row 4.
std::string SavedMap(int lastLevelIndex) {
  nlohmann::json show = nlohmann::json::array();
  nlohmann::json won = nlohmann::json::array();
  for (int o = 0; o < 150; ++o) {
    show.push_back(o < 5 || o == 24);
    won.push_back(o < 4);
  }
  nlohmann::json unlock = won;
  unlock[4] = true;
  return nlohmann::json{{"HasShowedDialogue", true},     {"LastLevelIndex", lastLevelIndex},
                        {"PlayerLevelShowData", show},  {"PlayerLevelUnlockData", unlock},
                        {"PlayerLevelClearData", won},  {"PlayerLevelHasCrownData", won}}
      .dump();
}

class LevelMapSelection : public MainFlowTest {
 protected:
  void TearDown() override {
    LevelMapStateAction::SelectionChangedAction.Unsubscribe(token_);
    LevelMapPointer::CanvasToWorld = nullptr;
    MainFlowTest::TearDown();
  }

  // A run of the game on the shipped catalogue, on the map with the frame at lastLevelIndex.
  void OpenMap(int lastLevelIndex) {
    std::ofstream(folder / "SaveFile.json") << SavedMap(lastLevelIndex);
    scene.reset();
    MainScene::Options options;
    options.cataloguePath = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
    options.levelMapLayoutPath = MainScene::DefaultLevelMapLayoutPath();
    options.saveFolder = folder.string();
    options.realtime = true;  // the map's waits and tweens take their time
    options.logger = [this](std::string_view line) { log += std::string(line) + "\n"; };
    LevelMapStateAction::SelectionChangedAction.Unsubscribe(token_);
    token_ = LevelMapStateAction::SelectionChangedAction.Subscribe([this](int i) {
      selection = i;
      moves.push_back(frame_);
    });
    scene = std::make_unique<MainScene>(options);
    for (const auto& e : scene->errors()) ADD_FAILURE() << e;
    ASSERT_TRUE(scene->RunUntilState("Cover", 100)) << State();
    input().PressAnyKey();
    ASSERT_TRUE(scene->RunUntilState("LevelMap")) << State();
    moves.clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_;
      scene->engine().Frame();
    }
  }
  LevelMapManager& Map() { return scene->levelMap(); }
  LevelCell& CellAt(int index) { return *Map().Cell(index); }

  int selection = -1;
  std::vector<int> moves;  // the frame of each move of the frame
  int frame_ = 0;

 private:
  engine::EventToken token_ = 0;
};

TEST_F(LevelMapSelection, ArrowsStayInTheColumnsAboveRowZeroAndDownToTheUnlockedLine) {
  struct Case {
    int from;
    const std::string& action;
    float axis;
    int to;
  };
  const Case cases[] = {
      {2, B::Vertical, 1, 2},      // row 0 is the top
      {2, B::Vertical, -1, 8},     // down a row, onto an empty slot
      {8, B::Vertical, -1, 14},
      {26, B::Vertical, -1, 26},   // row 4, the row of "S1", is the last with a shown level
      {11, B::Vertical, 1, 5},     // up a row
      {5, B::Horizontal, 1, 5},    // column 5 does not wrap to the next row
      {6, B::Horizontal, -1, 6},   // nor column 0 to the row above
      {6, B::Horizontal, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.action);
    OpenMap(c.from);
    ASSERT_EQ(selection, c.from);
    input().Press(c.action, c.axis);
    Frames(2);
    EXPECT_EQ(selection, c.to);
    EXPECT_EQ(State(), "LevelMap");
  }
}

TEST_F(LevelMapSelection, AHeldDirectionMovesAtOnceThenAfterAFifthThenEveryTenthOfASecond) {
  OpenMap(0);
  input().Hold(B::Horizontal, 60, 1.0f);
  Frames(60);
  ASSERT_EQ(moves.size(), 5u);  // columns 1 to 5, then the edge
  EXPECT_EQ(selection, 5);
  const int gaps[] = {12, 6, 6, 6};  // 0.2 s, then 0.1 s, at 60 frames a second
  for (std::size_t i = 0; i < 4; ++i) {
    const int gap = moves[i + 1] - moves[i];
    EXPECT_TRUE(gap == gaps[i] || gap == gaps[i] + 1) << "gap " << i << ": " << gap;
  }
  // Released and pressed again: at once, and the long first delay again.
  input().Release(B::Horizontal);
  Frames(2);
  moves.clear();
  input().Hold(B::Horizontal, 15, -1.0f);
  Frames(15);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_GE(moves[1] - moves[0], 12);
  EXPECT_EQ(selection, 3);
}

TEST_F(LevelMapSelection, BothAxesHeldMoveOnlyAcrossAndTheWheelMovesByRows) {
  OpenMap(2);
  input().Hold(B::Horizontal, 2, 1.0f);
  input().Hold(B::Vertical, 2, -1.0f);
  Frames(2);
  EXPECT_EQ(selection, 3);
  input().Release(B::Horizontal);
  input().Release(B::Vertical);
  Frames(2);
  input().SetMouseWheel(-1.0f);
  Frames(1);
  EXPECT_EQ(selection, 9);
  input().SetMouseWheel(1.0f);
  Frames(1);
  EXPECT_EQ(selection, 3);
}

TEST_F(LevelMapSelection, SelectOnALockedSecretShowsItsCrownsAndShakesItsLock) {
  OpenMap(29);  // "S1", found but locked
  ASSERT_TRUE(CellAt(29).isShow);
  ASSERT_FALSE(CellAt(29).isUnlock);
  input().Press(B::Select);
  Frames(30);
  EXPECT_EQ(State(), "LevelMap");
  LevelMapHinterManager* hinter = LevelMapHinterManager::Instance(&scene->engine().scene());
  ASSERT_NE(hinter, nullptr);
  EXPECT_EQ(hinter->crownRequireHinterText, "x10");
  EXPECT_GT(hinter->crownRequireHinter.get()->transform().localScale.x, 0.5f);
  // Leaving the secret for another level takes the hint away.
  input().Press(B::Horizontal, -1.0f);
  Frames(30);
  EXPECT_EQ(selection, 28);
  EXPECT_LT(hinter->crownRequireHinter.get()->transform().localScale.x, 0.01f);
}

TEST_F(LevelMapSelection, AClickOnAShownCellEntersItButADragOfTheMapDoesNot) {
  OpenMap(2);
  // The canvas is the world in this test: one pixel a unit, y up.
  LevelMapPointer::CanvasToWorld = [](engine::Vec2 p) { return engine::Vec2{p.x, p.y}; };
  engine::GameObject* camera = scene->engine().scene().FindWithTag("LevelMapCamera");
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 at = CellAt(4).gameObject().transform().position();  // level "3"

  // Pressed on "3", the map dragged by half a unit, released on "3": a drag.
  input().SetMousePosition({at.x, at.y});
  input().PressMouseButton();
  Frames(1);
  engine::Vec3 moved = camera->transform().position();
  moved.y -= 0.5f;
  camera->transform().SetPosition(moved);
  input().ReleaseMouseButton();
  Frames(1);
  EXPECT_EQ(State(), "LevelMap");

  // A plain click enters the level.
  input().Click({at.x, at.y});
  Frames(3);
  EXPECT_NE(State(), "LevelMap");
  EXPECT_EQ(scene->gameManager().CurrentLevelIndex(), 4);
}

TEST_F(LevelMapSelection, TheFeatherBobsOverAShownLevelAfterASecondAndIsHiddenOverAnEmptySlot) {
  OpenMap(2);
  LevelMapUIManager& ui = *Map().levelMapUIManager;
  ASSERT_NE(ui.levelSelectorFeatherSpriteRenderer, nullptr);
  input().Press(B::Vertical, -1.0f);  // slot 8: empty
  Frames(90);
  ASSERT_EQ(selection, 8);
  EXPECT_FALSE(ui.levelSelectorFeatherSpriteRenderer->visible);
  input().Press(B::Vertical, 1.0f);  // back on level "1"
  Frames(50);
  EXPECT_FALSE(ui.levelSelectorFeatherSpriteRenderer->visible) << "the bobbing waits a second";
  Frames(20);
  EXPECT_TRUE(ui.levelSelectorFeatherSpriteRenderer->visible);
  // It moves in whole sprite pixels above where it was placed, two at most.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const float offset = (ui.levelSelectorFeather->transform().localPosition.y - ui.levelSelectorFeatherOrignalPos.y) / 0.0625f;
    EXPECT_NEAR(offset, std::round(offset), 1e-4f);
    EXPECT_GE(offset, -2.0f - 1e-4f);
    EXPECT_LE(offset, 1e-4f);
  }
}

TEST_F(LevelMapSelection, TheSecretLevelNoticeNamesItsLevelAndGoesWhenTheMapIsLeft) {
  OpenMap(2);
  LevelMapUIManager& ui = *Map().levelMapUIManager;
  ASSERT_NE(ui.secretLevelUnlockedInfoCanvasGroup, nullptr);
  ui.ShowSecretLevelUnlockInfo(1);
  Frames(30);
  EXPECT_EQ(scene->engine().localization().GetToken("UNLOCKED_SECRET_LEVEL_NAME"), "S2");
  EXPECT_FLOAT_EQ(ui.secretLevelUnlockedInfoCanvasGroup->alpha, 1.0f);
  // Up for five seconds, then it fades.
  Frames(60 * 5);
  EXPECT_FLOAT_EQ(ui.secretLevelUnlockedInfoCanvasGroup->alpha, 0.0f);
  // Shown again, then the quit prompt over the map takes it away at once.
  ui.ShowSecretLevelUnlockInfo(14);
  Frames(30);
  EXPECT_EQ(scene->engine().localization().GetToken("UNLOCKED_SECRET_LEVEL_NAME"), "S15");
  ASSERT_TRUE(PressTo(B::Back, "QuitGame"));
  Frames(30);
  EXPECT_FLOAT_EQ(ui.secretLevelUnlockedInfoCanvasGroup->alpha, 0.0f);
}

TEST_F(LevelMapSelection, TheKeyHintsFollowTheDeviceInHand) {
  OpenMap(2);
  LevelMapUIManager& ui = *Map().levelMapUIManager;
  ASSERT_NE(ui.keyboardMouseLayoutCanvasGroup, nullptr);
  ASSERT_NE(ui.gamepadLayoutCanvasGroup, nullptr);
  EXPECT_FLOAT_EQ(ui.keyboardMouseLayoutCanvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(ui.gamepadLayoutCanvasGroup->alpha, 0.0f);
  input().ConnectPad("pad", 7);  // a pad in hand
  Frames(2);
  EXPECT_FLOAT_EQ(ui.keyboardMouseLayoutCanvasGroup->alpha, 0.0f);
  EXPECT_FLOAT_EQ(ui.gamepadLayoutCanvasGroup->alpha, 1.0f);
  input().PressAnyKey();  // back on the keyboard
  Frames(2);
  EXPECT_FLOAT_EQ(ui.keyboardMouseLayoutCanvasGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(ui.gamepadLayoutCanvasGroup->alpha, 0.0f);
  EXPECT_EQ(State(), "LevelMap");
}

}  // namespace
