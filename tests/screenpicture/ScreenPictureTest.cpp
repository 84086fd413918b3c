// The window's picture of the first level and of the level map at five window shapes, drawn offscreen as
// the game draws them: how much of the window the picture fills, how large the level's room comes out,
// and that every line of text lies on the canvas, clear of every other line and of the room.
// SCREEN_PICTURE_DIR=folder also writes each canvas there as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "MainSceneView.h"
#include "PictureTestKit.h"
#include "core/InputButtonName.h"
#include "flow/MainScene.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapHinterManager.h"
#include "levelmap/LevelMapManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/UIViews.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/Image.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "play/GameManager.h"

namespace {

using picture_test::Describe;
using picture_test::Inside;
using picture_test::Overlap;
using picture_test::Window;

class ScreenPicture : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_.ok()) << sdl_.error();
    folder_ = picture_test::FreshFolder("screen_picture_test_");
    sdl::DisplayOptions options;
    options.mode = sdl::RenderMode::Offscreen;
    options.windowSize = GetParam().size;
    std::string error;
    ASSERT_TRUE(canvas_.Open(options, &error)) << error;
  }
  void TearDown() override {
    view_.reset();
    scene_.reset();
    std::filesystem::remove_all(folder_);
  }

  void StartGame() {
    MainScene::Options o;
    o.cataloguePath = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
    o.saveFolder = folder_.string();
    o.realtime = true;
    o.screenSize = {GetParam().size.width, GetParam().size.height};
    o.logger = [](std::string_view) {};
    scene_ = std::make_unique<MainScene>(o);
    for (const std::string& e : scene_->errors()) ADD_FAILURE() << e;
    view_ = std::make_unique<dungeon_app::MainSceneView>(canvas_.display->renderer(), canvas_.sprites, canvas_.text,
                                                         canvas_.display->canvasSize(), canvas_.display->canvasFormat());
  }

  // One frame drawn as the window draws it, with the lines of text it drew (the map's labels among them).
  void Draw(const std::string& label) {
    image_ = picture_test::DrawRecorded(canvas_, drawn_, [&] {
      view_->mapPicture().RecordLabels(&drawn_);
      view_->Draw(*scene_, 0.0f);
      view_->mapPicture().RecordLabels(nullptr);
    });
    picture_test::WriteIfAsked("SCREEN_PICTURE_DIR", "screen_" + label + "_" + GetParam().name + ".png", image_);
  }

  // The picture fills the window as far as its shape allows.
  void ExpectPictureFillsWindow(const char* what) {
    const sdl::PixelSize canvas = canvas_.display->canvasSize();
    const sdl::PixelSize window = GetParam().size;
    const sdl::CanvasPresentation p = sdl::PresentCanvas(canvas, window, false);
    const double share = static_cast<double>(p.rect.width) * p.rect.height / (static_cast<double>(window.width) * window.height);
    const bool tall = window.height > window.width;
    const double longSide = tall ? static_cast<double>(p.rect.width) / window.width
                                 : static_cast<double>(p.rect.height) / window.height;
    std::printf("[ %s %s ] canvas %dx%d, picture %dx%d at %d,%d: %.1f%% of the window\n", what, GetParam().name,
                canvas.width, canvas.height, p.rect.width, p.rect.height, p.rect.x, p.rect.y, share * 100.0);
    EXPECT_GE(longSide, sdl::kWholeScaleFill) << "the picture across the window's short side";
    EXPECT_GE(share, 0.75) << "of the window the picture fills";
  }

  // Every line on the canvas, none over another, none over the given rectangle.
  void ExpectTextsClear(const sdl::PixelRect* room = nullptr) {
    const sdl::PixelSize canvas = canvas_.display->canvasSize();
    ASSERT_FALSE(drawn_.empty()) << "the picture has no text at all";
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      const sdl::PixelRect& b = drawn_[i].box;
      EXPECT_TRUE(Inside(b, {0, 0, canvas.width, canvas.height}))
          << Describe(drawn_[i]) << " is cut by the canvas's edge (" << canvas.width << "x" << canvas.height << ")";
      if (room) {
        EXPECT_FALSE(Overlap(b, *room)) << Describe(drawn_[i]) << " lies over the room";
      }
      for (std::size_t j = i + 1; j < drawn_.size(); ++j) {
        EXPECT_FALSE(Overlap(b, drawn_[j].box)) << Describe(drawn_[i]) << " overlaps " << Describe(drawn_[j]);
      }
    }
  }

  sdl::SdlContext sdl_{false};
  std::filesystem::path folder_;
  picture_test::OffscreenCanvas canvas_;
  std::unique_ptr<MainScene> scene_;
  std::unique_ptr<dungeon_app::MainSceneView> view_;
  std::vector<sdl::DrawnText> drawn_;
  sdl::Image image_;
};

// The room's extent on the canvas: the cells of every sprite of the level, or (walls false) of every sprite
// but the walls.
sdl::PixelRect RoomOnCanvas(const engine::GameObject& level, const dungeon_app::MainSceneView& view, bool walls = true) {
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  std::vector<const engine::GameObject*> open{&level};
  while (!open.empty()) {
    const engine::GameObject* go = open.back();
    open.pop_back();
    if (const auto* r = go->GetComponent<engine::SpriteRenderer>(); r && (walls || r->sortingLayer != "Wall")) {
      const engine::Vec3 p = go->transform().position();
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    for (const engine::GameObject* c : go->transform().children()) open.push_back(c);
  }
  const engine::Vec2 a = view.WorldToCanvas({minX - 0.5f, maxY + 0.5f});
  const engine::Vec2 b = view.WorldToCanvas({maxX + 0.5f, minY - 0.5f});
  return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), static_cast<int>(std::lround(b.x - a.x)),
          static_cast<int>(std::lround(b.y - a.y))};
}

sdl::PixelRect Clip(const sdl::PixelRect& r, sdl::PixelSize canvas) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.width, canvas.width), y1 = std::min(r.y + r.height, canvas.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

TEST_P(ScreenPicture, TheFirstLevelFillsThePictureAndItsTextsStandClear) {
  StartGame();
  ASSERT_TRUE(scene_->RunUntilState("Cover", 200)) << scene_->State();
  scene_->input().PressAnyKey();
  ASSERT_TRUE(scene_->RunUntilState("Dialogue", 400)) << scene_->State();
  for (int press = 0; press < 10 && scene_->State() == "Dialogue"; ++press) {  // a press completes a page, the next turns it
    scene_->input().Press(InputButtonName::Select);
    scene_->engine().RunFrames(20);
  }
  ASSERT_TRUE(scene_->RunUntilState("InGame", 600)) << scene_->State();
  scene_->engine().RunFrames(60);  // the screen's entrance
  Draw("level1");
  ExpectPictureFillsWindow("first level");

  const engine::GameObject* level = scene_->gameManager().CurrentLevelObject();
  ASSERT_NE(level, nullptr);
  const sdl::PixelSize canvas = canvas_.display->canvasSize();
  const sdl::PixelRect whole = RoomOnCanvas(*level, *view_);
  const sdl::PixelRect inner = RoomOnCanvas(*level, *view_, false);
  const sdl::PixelRect room = Clip(whole, canvas);  // what the screen shows of it
  const sdl::CanvasPresentation p = sdl::PresentCanvas(canvas, GetParam().size, false);
  const double toScreen = static_cast<double>(p.rect.width) / canvas.width;
  std::printf("[ first level %s ] room %dx%d on the canvas (zoom %d, %dx%d shown), %.0fx%.0f on the screen\n",
              GetParam().name, whole.width, whole.height, view_->zoom(), room.width, room.height, room.width * toScreen,
              room.height * toScreen);
  EXPECT_EQ(Clip(inner, canvas), inner) << "a cell that is not wall is cut by the canvas's edge";
  // Only outer walls may run off the canvas, and at least a quarter of each stays in view.
  const int cut = 12 * view_->zoom();
  EXPECT_TRUE(whole.x >= -cut && whole.y >= 0 && whole.x + whole.width <= canvas.width + cut &&
              whole.y + whole.height <= canvas.height)
      << "the room at " << whole.x << "," << whole.y << " size " << whole.width << "x" << whole.height
      << " runs off the canvas by more than three quarters of a wall";
  EXPECT_GE(room.width, canvas.width * 45 / 100) << "the room is drawn as large as the canvas's width allows";
  ExpectTextsClear(&room);
}

// Every shown cell's name is drawn inside the cell's frame, clear of its rims (the frame's outer two
// pixels a side), where the map's part of the canvas shows it.
void ExpectNamesInsideCells(MainScene& scene, const dungeon_app::MainSceneView& view, sdl::SpriteLibrary& sprites,
                            const std::vector<sdl::DrawnText>& drawn, sdl::PixelSize canvas) {
  const dungeon_app::LevelMapPicture& map = view.mapPicture();
  const int zoom = map.zoom();
  const int rim = 2 * zoom;
  int checked = 0;
  for (const LevelCell* cell : scene.levelMap().levelCells) {
    if (!cell || !cell->isShow || cell->nameText.empty() || cell->gameObject().transform().lossyScale().x < 1.0f) continue;
    const engine::Vec3 p = cell->gameObject().transform().position();
    const engine::Vec2 c = map.WorldToCanvas({p.x, p.y});
    const int side = sprites.Pixels(cell->sr->sprite)->width * zoom;
    const sdl::PixelRect frame{static_cast<int>(std::lround(c.x - side * 0.5f)), static_cast<int>(std::lround(c.y - side * 0.5f)),
                               side, side};
    if (frame.y < dungeon_app::LevelMapPicture::kHeader || frame.y + frame.height > canvas.height - dungeon_app::LevelMapPicture::kFooter) {
      continue;  // under the heading or the input hint
    }
    const sdl::PixelRect inner{frame.x + rim, frame.y + rim, frame.width - 2 * rim, frame.height - 2 * rim};
    const sdl::DrawnText* nearest = nullptr;
    bool inside = false;
    for (const sdl::DrawnText& t : drawn) {
      if (t.text != cell->nameText) continue;
      const sdl::PixelRect& b = t.box;
      inside = inside || Inside(b, inner);
      if (!nearest || std::abs(b.x - frame.x) + std::abs(b.y - frame.y) <
                          std::abs(nearest->box.x - frame.x) + std::abs(nearest->box.y - frame.y)) {
        nearest = &t;
      }
    }
    ++checked;
    EXPECT_TRUE(inside) << "the name of the cell at " << frame.x << "," << frame.y << " (inside its rims "
                        << inner.x << "," << inner.y << " size " << inner.width << "x" << inner.height << ") is "
                        << (nearest ? Describe(*nearest) : "\"" + cell->nameText + "\" not drawn");
  }
  EXPECT_GE(checked, 6) << "cells with a name in view";
}

TEST_P(ScreenPicture, TheLevelMapFillsThePictureAndItsTextsStandClear) {
  // Some levels won, so the map shows names, par numbers and flags: the first few, and the last zones' with
  // names of three characters ("117", "S13") and par numbers of two digits.
  std::vector<bool> show(150), unlock(150), clear(150), crown(150);
  std::vector<int> best(150);
  for (int o = 0; o < 6; ++o) {
    show[o] = unlock[o] = clear[o] = crown[o] = true;
    best[o] = 4;
  }
  for (int o = 6; o < 9; ++o) show[o] = unlock[o] = true;
  best[2] = 9;
  crown[2] = false;
  for (int o = 100; o < 150; ++o) {
    show[o] = unlock[o] = clear[o] = true;
    best[o] = o % 3 == 0 ? 40 : 1;  // far over par, or under it
    crown[o] = o % 3 != 0;
  }
  // "S13" is shown but still locked: Enter on it shows how many crowns it wants.
  constexpr int kLockedSecret = 251, kLockedSecretOriginal = 132;
  unlock[kLockedSecretOriginal] = clear[kLockedSecretOriginal] = crown[kLockedSecretOriginal] = false;
  // The map opens where the last level played stands: near the top, at "117", at "S13" in the top row.
  for (const int last : {3, 240, kLockedSecret}) {
    SCOPED_TRACE("the map at slot " + std::to_string(last));
    view_.reset();
    scene_.reset();
    const nlohmann::json save{{"HasShowedDialogue", true},    {"LastLevelIndex", last},
                              {"PlayerLevelShowData", show},  {"PlayerLevelUnlockData", unlock},
                              {"PlayerLevelClearData", clear}, {"PlayerLevelHasCrownData", crown},
                              {"PlayerBestActionCounts", best}};
    std::ofstream(folder_ / "SaveFile.json") << save.dump();
    StartGame();
    ASSERT_TRUE(scene_->RunUntilState("Cover", 200)) << scene_->State();
    scene_->input().PressAnyKey();
    ASSERT_TRUE(scene_->RunUntilState("LevelMap", 600)) << scene_->State();
    scene_->engine().RunFrames(90);  // the map's fade-in and its screen's entrance
    const LevelMapHinterManager* hinter = LevelMapHinterManager::Instance(&scene_->engine().scene());
    ASSERT_NE(hinter, nullptr);
    if (last == kLockedSecret) {
      scene_->input().Press(InputButtonName::Select);
      scene_->engine().RunFrames(60);  // the hint grows and rises over the cell
      ASSERT_FALSE(hinter->crownRequireHinterText.empty());
    }
    Draw("map_at_" + std::to_string(last));
    ExpectPictureFillsWindow("level map");
    ExpectTextsClear();
    ExpectNamesInsideCells(*scene_, *view_, canvas_.sprites, drawn_, canvas_.display->canvasSize());
    if (last == kLockedSecret) {
      // The hint's number inside its bubble's face (within the bubble's outline), and the bubble over no
      // other line of text.
      const dungeon_app::LevelMapPicture& map = view_->mapPicture();
      const int zoom = map.zoom();
      const sdl::SpriteImage* bubble = canvas_.sprites.Pixels("map_hint_bubble");
      ASSERT_NE(bubble, nullptr);
      const sdl::PixelRect box = map.hintBubble();
      ASSERT_EQ(box.width, bubble->width * zoom) << "the bubble at its full size";
      // Over the secret cell's column, above its middle.
      const engine::Vec3 cell = scene_->levelMap().Cell(kLockedSecret)->gameObject().transform().position();
      const engine::Vec2 at = map.WorldToCanvas({cell.x, cell.y});
      const float half = 12.0f * zoom;
      EXPECT_TRUE(box.x < at.x + half && box.x + box.width > at.x - half && box.y + box.height <= at.y)
          << "the bubble " << Describe(box) << " is not over the cell at " << at.x << "," << at.y;
      const sdl::PixelRect face{box.x + zoom, box.y + zoom, box.width - 2 * zoom, 13 * zoom};
      const sdl::PixelSize canvas = canvas_.display->canvasSize();
      EXPECT_TRUE(Inside(box, {0, 0, canvas.width, canvas.height})) << "the hint's bubble " << Describe(box) << " is cut by the canvas";
      int found = 0;
      for (const sdl::DrawnText& t : drawn_) {
        if (t.text == hinter->crownRequireHinterText) {
          ++found;
          EXPECT_TRUE(Inside(t.box, face)) << Describe(t) << " leaves the hint's bubble " << Describe(face);
        } else {
          EXPECT_FALSE(Overlap(t.box, box)) << "the hint's bubble " << Describe(box) << " lies over " << Describe(t);
        }
      }
      EXPECT_EQ(found, 1) << "the hint's number drawn once";
    }
  }
}

TEST_P(ScreenPicture, TheOpeningDialogueStandsWithinTheCanvas) {
  StartGame();
  ASSERT_TRUE(scene_->RunUntilState("Cover", 200)) << scene_->State();
  scene_->input().PressAnyKey();
  ASSERT_TRUE(scene_->RunUntilState("Dialogue", 400)) << scene_->State();
  scene_->engine().RunFrames(40);  // the panel's entrance and the page's words
  Draw("dialogue");
  ExpectTextsClear();
}

INSTANTIATE_TEST_SUITE_P(FiveWindows, ScreenPicture, ::testing::ValuesIn(picture_test::kFiveWindows),
                         [](const testing::TestParamInfo<Window>& info) { return picture_test::TestNameOf(info.param); });

}  // namespace

namespace {

// A frame left undrawn because its picture would be the last one's must indeed be that picture, and a frame
// that puts back only the parts of the room the last one drew over must be the whole picture: the same
// game drawn by a view that does both and by one that draws every frame from the whole room, through the
// level's entrance, a slide, an equipment switch, an undo, a restart and the pointer over a button.
TEST(ScreenPictureSkip, AFrameLeftUndrawnIsThePictureAFullDrawMakes) {
  sdl::SdlContext context(false);
  ASSERT_TRUE(context.ok()) << context.error();
  struct Drawer {
    picture_test::OffscreenCanvas canvas;
    std::unique_ptr<dungeon_app::MainSceneView> view;
  };
  Drawer drawers[2];
  for (Drawer& d : drawers) {
    sdl::DisplayOptions options;
    options.mode = sdl::RenderMode::Offscreen;
    options.windowSize = {1280, 720};
    std::string error;
    ASSERT_TRUE(d.canvas.Open(options, &error)) << error;
    sdl::Display& display = *d.canvas.display;
    d.view = std::make_unique<dungeon_app::MainSceneView>(display.renderer(), d.canvas.sprites, d.canvas.text,
                                                          display.canvasSize(), display.canvasFormat());
  }
  drawers[1].view->SetSkipUnchanged(false);
  drawers[1].view->SetRestoreWhole(true);
  const auto folder = picture_test::FreshFolder("screen_skip_test_");
  {
    MainScene::Options o;
    o.cataloguePath = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
    o.saveFolder = folder.string();
    o.realtime = true;
    o.screenSize = {1280, 720};
    o.logger = [](std::string_view) {};
    MainScene scene(o);
    // The views let go of the scene's texts before the scene goes, however the test ends.
    struct ForgetViews {
      Drawer* d;
      ~ForgetViews() {
        for (int k = 0; k < 2; ++k) d[k].view->Forget();
      }
    } forget{drawers};
    ASSERT_TRUE(scene.RunUntilState("Cover", 200)) << scene.State();
    scene.input().PressAnyKey();
    ASSERT_TRUE(scene.RunUntilState("Dialogue", 400)) << scene.State();
    for (int press = 0; press < 10 && scene.State() == "Dialogue"; ++press) {  // a press completes a page, the next turns it
      scene.input().Press(InputButtonName::Select);
      scene.engine().RunFrames(20);
    }
    ASSERT_TRUE(scene.RunUntilState("LoadLevel1", 100) || scene.State() == "InGame") << scene.State();
    int skipped = 0;
    for (int frame = 0; frame < 700; ++frame) {
      switch (frame) {
        case 200: scene.input().Press(InputButtonName::Horizontal, 1.0f); break;
        case 300: scene.input().Press(InputButtonName::SwitchNext); break;
        case 360: scene.input().Press(InputButtonName::Undo); break;
        case 420: scene.input().Press(InputButtonName::Restart); break;
        case 480: scene.input().Press(InputButtonName::Select); break;
        // The pointer over the options button and off it again: only the screen changes.
        case 560: scene.input().SetMousePosition({30, 690}); break;
        case 600: scene.input().SetMousePosition({30, 30}); break;
        case 640: scene.input().SetMousePosition({640, 360}); break;
        default: break;
      }
      scene.engine().Frame();
      sdl::Image pictures[2];
      for (int k = 0; k < 2; ++k) {
        drawers[k].canvas.display->BindCanvas();
        drawers[k].view->Draw(scene, 0.0f);
        pictures[k] = drawers[k].canvas.display->CaptureCanvas();
      }
      skipped += drawers[0].view->lastFrameUnchanged();
      ASSERT_EQ(pictures[0].rgba, pictures[1].rgba) << "frame " << frame << " in " << scene.State();
    }
    EXPECT_GT(skipped, 100) << "frames left undrawn";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// The screens a player reads (result screens, prompts, information panels, hints) at the reference window,
// a wider one and a portrait one (the other two of the five windows draw the same canvases as 1280x720 and
// 720x1280, only larger), each drawn as the game draws it. A panel hides what lies under it, so the checks
// are about the panel's own lines: on the canvas, within the panel's box, none over another; and its
// selection frame is shown on the chosen button.
const Window kPanelWindows[] = {picture_test::kFiveWindows[1], picture_test::kFiveWindows[2], picture_test::kFiveWindows[4]};

class PanelPicture : public ScreenPicture {
 protected:
  engine::UIView& View(const std::string& name) {
    engine::UIView* v = scene_->engine().ui().FindView("Game", name);
    EXPECT_NE(v, nullptr) << name;
    return *v;
  }
  void Press(const std::string& action, float axis = 1.0f) {
    scene_->input().Press(action, axis);
    scene_->engine().Frame();
  }
  void PressTo(const std::string& action, const std::string& state, float axis = 1.0f) {
    Press(action, axis);
    ASSERT_TRUE(scene_->RunUntilState(state, 600)) << action << " left the flow in " << scene_->State();
  }
  // A new game through its opening dialogue into the first level.
  void ToFirstLevel() {
    StartGame();
    ASSERT_TRUE(scene_->RunUntilState("Cover", 200)) << scene_->State();
    scene_->input().PressAnyKey();
    ASSERT_TRUE(scene_->RunUntilState("Dialogue", 400)) << scene_->State();
    for (int press = 0; press < 12 && scene_->State() == "Dialogue"; ++press) {
      scene_->input().Press(InputButtonName::Select);
      scene_->engine().RunFrames(20);
    }
    ASSERT_TRUE(scene_->RunUntilState("InGame", 600)) << scene_->State();
  }
  // A game with the first level won and the second open, on the level map.
  void ToLevelMap() {
    std::ofstream(folder_ / "SaveFile.json")
        << R"({"HasShowedDialogue": true, "LastLevelIndex": 3, "PlayerLevelShowData": [true, true],
               "PlayerLevelUnlockData": [true, true], "PlayerLevelClearData": [true], "PlayerLevelHasCrownData": [true],
               "PlayerBestActionCounts": [6], "PlayerBestActionsDetailData": ["1R,1D,2D,2L,1L,1L"]})";
    StartGame();
    ASSERT_TRUE(scene_->RunUntilState("Cover", 200)) << scene_->State();
    scene_->input().PressAnyKey();
    ASSERT_TRUE(scene_->RunUntilState("LevelMap", 600)) << scene_->State();
    scene_->engine().RunFrames(90);
  }

  // The lines of the views in the sort orders of `view`, drawn over the picture just taken; with `only`,
  // the lines of that node of the view alone (the other panels of the view put out for the while).
  std::vector<sdl::DrawnText> LinesOf(const engine::UIView& view, const engine::GameObject* only = nullptr) {
    std::vector<std::pair<engine::CanvasGroup*, float>> muted;
    if (only) {
      for (engine::GameObject* child : view.root()->transform().children()) {
        bool holds = false;
        for (const engine::GameObject* go = only; go && !holds; go = go->transform().parent()) holds = go == child;
        engine::CanvasGroup* group = child->GetComponent<engine::CanvasGroup>();
        if (!holds && group) {
          muted.emplace_back(group, group->alpha);
          group->alpha = 0.0f;
        }
      }
    }
    std::vector<sdl::DrawnText> lines;
    canvas_.text.RecordDrawnTexts(&lines);
    const int order = view.settings().sortOrder;
    view_->DrawViewsAgain(*scene_, order, order + 1);
    canvas_.text.RecordDrawnTexts(nullptr);
    for (const auto& [group, alpha] : muted) group->alpha = alpha;
    return lines;
  }

  // The picture of the screen, then its panel's lines: at least `atLeast` of them, within the canvas and
  // the box of `panel` (a node of the view), none over another.
  void ExpectPanel(const std::string& label, const std::string& viewName, const std::string& panel, std::size_t atLeast = 1,
                   bool onlyPanel = false) {
    scene_->engine().RunFrames(40);  // the panel's entrance
    Draw(label);
    const engine::UIView& view = View(viewName);
    ASSERT_TRUE(scene_->engine().ui().IsViewVisible("Game", viewName)) << viewName << " is not shown";
    const engine::GameObject* node = view.Find(panel);
    ASSERT_NE(node, nullptr) << viewName << "/" << panel;
    const sdl::PixelRect box = view_->CanvasRectOf(*scene_, view, *node);
    const sdl::PixelSize canvas = canvas_.display->canvasSize();
    EXPECT_TRUE(Inside(box, {0, 0, canvas.width, canvas.height}))
        << viewName << "/" << panel << " at " << box.x << "," << box.y << " size " << box.width << "x" << box.height
        << " is cut by the canvas (" << canvas.width << "x" << canvas.height << ")";
    const std::vector<sdl::DrawnText> lines = LinesOf(view, onlyPanel ? node : nullptr);
    EXPECT_GE(lines.size(), atLeast) << viewName << " draws too few lines";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const sdl::PixelRect& b = lines[i].box;
      EXPECT_TRUE(Inside(b, box))
          << Describe(lines[i]) << " leaves " << viewName << "/" << panel << " (" << box.x << "," << box.y << " size "
          << box.width << "x" << box.height << ")";
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        EXPECT_FALSE(Overlap(b, lines[j].box)) << Describe(lines[i]) << " overlaps " << Describe(lines[j]);
      }
    }
  }
  // The view's selection frame is up, on the canvas, over the named button's middle.
  void ExpectSelection(const std::string& viewName, const std::string& button) {
    const engine::UIView& view = View(viewName);
    const engine::GameObject* frame = view.Find("Selector");
    const engine::GameObject* target = view.Find(button);
    ASSERT_TRUE(frame && target) << viewName << ": no selector or no " << button;
    ASSERT_TRUE(frame->activeInHierarchy()) << viewName << ": the selection frame is hidden";
    if (const auto* image = frame->GetComponent<engine::Image>()) {
      EXPECT_GT(image->EffectiveAlpha(), 0.5f) << viewName << ": the selection frame is see-through";
    }
    const sdl::PixelRect f = view_->CanvasRectOf(*scene_, view, *frame);
    const sdl::PixelRect t = view_->CanvasRectOf(*scene_, view, *target);
    const int cx = t.x + t.width / 2, cy = t.y + t.height / 2;
    EXPECT_TRUE(cx >= f.x && cx < f.x + f.width && cy >= f.y && cy < f.y + f.height)
        << viewName << ": the selection frame (" << f.x << "," << f.y << " " << f.width << "x" << f.height << ") is not on "
        << button << " (" << t.x << "," << t.y << " " << t.width << "x" << t.height << ")";
    const sdl::PixelSize canvas = canvas_.display->canvasSize();
    EXPECT_TRUE(Inside(f, {0, 0, canvas.width, canvas.height}))
        << viewName << ": the selection frame is cut by the canvas";
  }
  // The first level's hint panel shows hint `index`, its lines within the panel.
  void ExpectHint(const std::string& label, const std::string& panel) {
    ExpectPanel(label, "Hints", panel, 1, true);
    const engine::CanvasGroup* group = View("Hints").FindCanvasGroup(panel);
    ASSERT_NE(group, nullptr) << panel;
    EXPECT_EQ(group->alpha, 1.0f) << panel << " is not the hint shown";
  }
};

TEST_P(PanelPicture, TheFirstLevelAtEachHintStepThenItsClearedScreenWithANewCrownAndTheBestMoves) {
  ToFirstLevel();
  ExpectHint("hint0", "Level1Hinter/Hint0");
  PressTo(InputButtonName::Horizontal, "InGame");
  PressTo(InputButtonName::Vertical, "InGame", -1.0f);
  ExpectHint("hint1", "Level1Hinter/Hint1");
  PressTo(InputButtonName::SwitchNext, "InGame");
  ExpectHint("hint2", "Level1Hinter/Hint2");
  PressTo(InputButtonName::Horizontal, "InGame", -1.0f);
  scene_->engine().RunFrames(30);  // the door opens
  ExpectHint("hint3", "Level1Hinter/Hint3");
  PressTo(InputButtonName::SwitchPrevious, "InGame");
  PressTo(InputButtonName::Horizontal, "Cleard", -1.0f);
  scene_->engine().RunFrames(90);  // the clear flag, then the crown
  ASSERT_EQ(View("Cleared").FindImage("Panel/CrownFlag")->sprite, "ui_flag_crown");
  ExpectPanel("cleared", "Cleared", "Panel", 3);
  ExpectSelection("Cleared", "BackToLevelMap");
  PressTo(InputButtonName::ViewDetail, "BestDetail");
  ExpectPanel("best_moves", "BestDetail", "Panel", 2);
  ExpectSelection("BestDetail", "Back");
}

TEST_P(PanelPicture, TheSecondLevelsHintItsFailedScreenAndTheRestartPrompt) {
  ToLevelMap();
  PressTo(InputButtonName::Select, "InGame");
  ExpectPanel("hint_level2", "Hints", "Level2Hinter", 1, true);
  scene_->gameManager().isPromptOnRestart = true;
  PressTo(InputButtonName::Restart, "AskRestart");
  ExpectPanel("ask_restart", "AskRestart", "Panel");
  ExpectSelection("AskRestart", "No");
  PressTo(InputButtonName::Back, "InGame");
  PressTo(InputButtonName::Vertical, "Failed", -1.0f);
  ExpectPanel("failed", "Hints", "UndoRestartHinter", 1, true);
  // The failed hint and the second level's hint are both up, side by side, neither over the other.
  const engine::UIView& hints = View("Hints");
  EXPECT_FALSE(Overlap(view_->CanvasRectOf(*scene_, hints, *hints.Find("UndoRestartHinter")),
                       view_->CanvasRectOf(*scene_, hints, *hints.Find("Level2Hinter"))));
  // Over the room's cells it would hide the trap that caught the hero.
  const sdl::PixelRect room = RoomOnCanvas(*scene_->gameManager().CurrentLevelObject(), *view_);
  EXPECT_FALSE(Overlap(view_->CanvasRectOf(*scene_, hints, *hints.Find("UndoRestartHinter")), room));
}

TEST_P(PanelPicture, TheLevelMapsPanels) {
  ToLevelMap();
  PressTo(InputButtonName::Info, "DungeonInfo");
  ExpectPanel("dungeon_info", "DungeonInfo", "Panel", 9);
  ExpectSelection("DungeonInfo", "Back");
  PressTo(InputButtonName::Back, "LevelMap");
  PressTo(InputButtonName::Back, "QuitGame");
  ExpectPanel("quit", "QuitGame", "Panel");
  ExpectSelection("QuitGame", "No");
  PressTo(InputButtonName::Back, "LevelMap");
  PressTo(InputButtonName::Options, "LevelMapOptions");
  scene_->flow().SendEvent("ShowCredits");
  ASSERT_TRUE(scene_->RunUntilState("Credits", 60)) << scene_->State();
  ExpectPanel("credits", "Credits", "Panel", 3);
  ExpectSelection("Credits", "Back");
  PressTo(InputButtonName::Back, "LevelMapOptions");
  PressTo(InputButtonName::Back, "LevelMap");
  PressTo(InputButtonName::LevelMenu, "SpecialMessage");
  ExpectPanel("special_message", "SpecialMessage", "Panel");
  ExpectSelection("SpecialMessage", "Back");
  PressTo(InputButtonName::Back, "LevelMap");
  scene_->flow().SendEvent("ShowUnlockInfo");
  ASSERT_TRUE(scene_->RunUntilState("UnlockInfo", 60)) << scene_->State();
  ExpectPanel("unlock_info", "UnlockInfo", "Panel");
  ExpectSelection("UnlockInfo", "Back");
  PressTo(InputButtonName::Back, "LevelMap");
  // The final message comes after the end dialogue; its panel alone is what is looked at here.
  scene_->engine().ui().ShowView("Game", "FinalMessage", true);
  ExpectPanel("final_message", "FinalMessage", "Panel");
  ExpectSelection("FinalMessage", "Back");
}

INSTANTIATE_TEST_SUITE_P(ThreeWindows, PanelPicture, ::testing::ValuesIn(kPanelWindows),
                         [](const testing::TestParamInfo<Window>& info) { return picture_test::TestNameOf(info.param); });

}  // namespace
