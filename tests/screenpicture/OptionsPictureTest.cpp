// The two options screens drawn offscreen as the game draws them. In every shipped language and at five
// window shapes (and on phones and the console, which hide rows of their own), every row lies inside the
// panel, clear of the others and with no hole between them, and each of the screen's texts
// is drawn whole on one line inside its own row, over no slider and no other text, and the panel cuts no
// line of the screen underneath. In English and in
// Japanese, a volume stepped from the keyboard shows its handle where its new value lies, and the
// highlight is drawn round the chosen row and round no other.
// SCREEN_PICTURE_DIR=folder also writes each canvas there as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MainSceneView.h"
#include "PictureTestKit.h"
#include "core/InputButtonName.h"
#include "core/Platform.h"
#include "flow/MainScene.h"
#include "persistence/SaveDataManager.h"
#include "play/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Localization.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/ShownTexts.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIViews.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/Image.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"

namespace {

using picture_test::Describe;
using picture_test::Overlap;
using picture_test::Window;

// Inside, give or take a pixel of rounding.
bool Inside(const sdl::PixelRect& inner, const sdl::PixelRect& outer) { return picture_test::Inside(inner, outer, 1); }

class OptionsPicture : public ::testing::Test {
 protected:
  void Open(sdl::PixelSize window, Platform platform = Platform::STANDALONE) {
    ASSERT_TRUE(sdl_.ok()) << sdl_.error();
    window_ = window;
    platform_ = platform;
    folder_ = picture_test::FreshFolder("options_picture_test_");
    std::ofstream(folder_ / "SaveFile.json") << R"({"HasShowedDialogue": true})";
    sdl::DisplayOptions options;
    options.mode = sdl::RenderMode::Offscreen;
    options.windowSize = window;
    std::string error;
    ASSERT_TRUE(canvas_.Open(options, &error)) << error;

    MainScene::Options o;
    o.cataloguePath = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
    o.saveFolder = folder_.string();
    o.realtime = true;
    o.screenSize = {window.width, window.height};
    o.platform = platform;
    o.logger = [](std::string_view) {};
    scene_ = std::make_unique<MainScene>(o);
    for (const std::string& e : scene_->errors()) ADD_FAILURE() << e;
    view_ = std::make_unique<dungeon_app::MainSceneView>(canvas_.display->renderer(), canvas_.sprites, canvas_.text,
                                                         canvas_.display->canvasSize(), canvas_.display->canvasFormat());
    shown_ = std::make_unique<engine::ShownTexts>(scene_->engine().localization());
  }
  void TearDown() override {
    shown_.reset();
    view_.reset();
    scene_.reset();
    std::filesystem::remove_all(folder_);
  }

  engine::Engine& engine() { return scene_->engine(); }

  // From the cover to the map's options (new game, dialogue already seen).
  void OpenMapOptions() {
    ASSERT_TRUE(scene_->RunUntilState("Cover", 200)) << scene_->State();
    scene_->input().PressAnyKey();
    ASSERT_TRUE(scene_->RunUntilState("LevelMap", 600)) << scene_->State();
    engine().RunFrames(90);
    scene_->input().Press(InputButtonName::Options);
    ASSERT_TRUE(scene_->RunUntilState("LevelMapOptions", 60)) << scene_->State();
    engine().RunFrames(30);  // the fade-in
  }
  // Back to the map, into the first level and its options.
  void OpenInGameOptions() {
    scene_->input().Press(InputButtonName::Back);
    ASSERT_TRUE(scene_->RunUntilState("LevelMap", 60)) << scene_->State();
    engine().RunFrames(30);
    if (platform_ == Platform::STANDALONE) {
      scene_->input().Press(InputButtonName::Select);
    } else {  // a phone's map takes taps on its cells, the console's its own selection: choose the cell as they do
      scene_->gameManager().SetCurrentLevel(SaveDataManager::LoadLastLevelIndex());
      scene_->flow().SendEvent("LoadLevel");
    }
    ASSERT_TRUE(scene_->RunUntilState("InGame", 600)) << scene_->State();
    engine().RunFrames(60);
    scene_->input().Press(InputButtonName::Options);
    ASSERT_TRUE(scene_->RunUntilState("InGameOptions", 60)) << scene_->State();
    engine().RunFrames(30);
  }

  void Draw(const std::string& label) {
    image_ = picture_test::DrawRecorded(canvas_, drawn_, [&] { view_->Draw(*scene_, 0.0f); });
    picture_test::WriteIfAsked("SCREEN_PICTURE_DIR", "options_" + label + ".png", image_);
  }

  sdl::PixelRect OnCanvas(const engine::UIView& view, const engine::GameObject& go) const {
    return view_->CanvasRectOf(*scene_, view, go);
  }
  float Unit(const engine::UIView& view) const { return view_->CanvasScaleOf(*scene_, view); }

  // The view's rows: its children that hold a label, as they are shown.
  std::vector<const engine::GameObject*> Rows(const engine::UIView& view) const {
    std::vector<const engine::GameObject*> rows;
    for (const engine::GameObject* c : view.root()->transform().children()) {
      if (!c->activeInHierarchy() || c->name == "Panel") continue;
      for (const engine::GameObject* g : c->transform().children()) {
        if (g->name == "Label") rows.push_back(c);
      }
    }
    return rows;
  }

  // The whole layout check of one drawn screen.
  void ExpectLaidOut(const std::string& viewName, const std::string& what) {
    SCOPED_TRACE(what);
    const engine::UIView* view = engine().ui().FindView("Game", viewName);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsVisible());
    const sdl::PixelSize canvas = canvas_.display->canvasSize();
    const sdl::PixelRect canvasRect{0, 0, canvas.width, canvas.height};
    const sdl::PixelRect panel = OnCanvas(*view, *view->Find("Panel"));
    EXPECT_TRUE(Inside(panel, canvasRect)) << "the panel " << Describe(panel) << " is cut by the canvas";

    const std::vector<const engine::GameObject*> rows = Rows(*view);
    ASSERT_GE(rows.size(), 5u);
    std::vector<sdl::PixelRect> rowRects, sliders;
    for (const engine::GameObject* row : rows) {
      const sdl::PixelRect r = OnCanvas(*view, *row);
      EXPECT_TRUE(Inside(r, panel)) << "row " << row->name << " " << Describe(r) << " is not inside the panel " << Describe(panel);
      for (std::size_t k = 0; k < rowRects.size(); ++k) {
        EXPECT_FALSE(Overlap(r, rowRects[k])) << "row " << row->name << " overlaps row " << rows[k]->name;
      }
      rowRects.push_back(r);
      for (const engine::GameObject* g : row->transform().children()) {
        if (g->name == "Slider") sliders.push_back(OnCanvas(*view, *g));
      }
    }

    // The rows follow each other down the panel with no hole (a platform's hidden rows closed up),
    // and the panel ends just under the last.
    const float unit = Unit(*view);
    std::vector<sdl::PixelRect> down = rowRects;
    std::sort(down.begin(), down.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    for (std::size_t k = 1; k < down.size(); ++k) {
      EXPECT_LE(down[k].y - (down[k - 1].y + down[k - 1].height), 6.0f * unit)
          << "a hole above the row at " << Describe(down[k]);
    }
    EXPECT_LE(panel.y + panel.height - (down.back().y + down.back().height), 10.0f * unit) << "the panel runs on under its last row";

    // Each shown text of the screen, one whole line inside its row (or the panel), over no slider.
    std::vector<bool> used(drawn_.size(), false);
    std::vector<sdl::PixelRect> boxes;
    auto visit = [&](auto&& self, const engine::GameObject& go, const sdl::PixelRect& within) -> void {
      if (!go.activeInHierarchy()) return;
      const auto* text = go.GetComponent<engine::Text>();
      if (text && text->enabled() && text->EffectiveAlpha() > 0.0f) {
        const std::string& s = shown_->Of(*text);
        if (!s.empty()) {
          std::size_t found = drawn_.size();
          for (std::size_t i = 0; i < drawn_.size(); ++i) {
            if (!used[i] && drawn_[i].text == s && Inside(drawn_[i].box, panel)) {
              found = i;
              break;
            }
          }
          if (found == drawn_.size()) {
            ADD_FAILURE() << go.name << " \"" << s << "\" is not drawn as one line in the panel (wrapped or cut)";
          } else {
            used[found] = true;
            const sdl::PixelRect& b = drawn_[found].box;
            EXPECT_TRUE(Inside(b, within)) << go.name << " \"" << s << "\" at " << Describe(b) << " leaves its row " << Describe(within);
            for (const sdl::PixelRect& sl : sliders) EXPECT_FALSE(Overlap(b, sl)) << "\"" << s << "\" lies over a slider";
            for (const sdl::PixelRect& o : boxes) EXPECT_FALSE(Overlap(b, o)) << "\"" << s << "\" overlaps another text";
            boxes.push_back(b);
          }
        }
      }
      for (const engine::GameObject* c : go.transform().children()) self(self, *c, within);
    };
    for (const engine::GameObject* c : view->root()->transform().children()) {
      const auto it = std::find(rows.begin(), rows.end(), c);
      visit(visit, *c, it == rows.end() ? panel : rowRects[static_cast<std::size_t>(it - rows.begin())]);
    }
    EXPECT_GE(boxes.size(), rows.size()) << "a label on every row";
    // The screens underneath: a line of theirs is either hidden under the panel or clear of it, never cut by its edge.
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      if (used[i]) continue;
      EXPECT_FALSE(Overlap(drawn_[i].box, panel) && !Inside(drawn_[i].box, panel))
          << "\"" << drawn_[i].text << "\" underneath at " << Describe(drawn_[i].box) << " is cut by the panel's edge "
          << Describe(panel);
    }
  }

  // Pixels of the highlight's and the handles' yellow.
  bool Yellow(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return false;
    const std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
    return p[0] > 110 && p[0] > p[2] + 60 && p[1] > p[2] + 30;
  }
  // Whether the highlight's top side runs just above the row (two reference pixels out, one thick).
  bool FrameAbove(const sdl::PixelRect& row, float unit) const {
    const int x = row.x + row.width / 2;
    for (int y = row.y - static_cast<int>(std::ceil(3 * unit)); y < row.y; ++y) {
      if (Yellow(x, y)) return true;
    }
    return false;
  }
  // The middle of the yellow pixels along the slider's middle line (its handle).
  double HandleCentre(const sdl::PixelRect& slider) const {
    double sum = 0;
    int n = 0;
    const int y = slider.y + slider.height / 2;
    for (int x = slider.x; x < slider.x + slider.width; ++x) {
      if (Yellow(x, y)) {
        sum += x;
        ++n;
      }
    }
    return n ? sum / n : -1.0;
  }

  // Down to the music row, one step right: 30 becomes 40, its handle moves and the row is highlighted.
  void ExpectMovedSliderAndSelection(const std::string& viewName, const std::string& label) {
    SCOPED_TRACE(label);
    const engine::UIView* view = engine().ui().FindView("Game", viewName);
    ASSERT_NE(view, nullptr);
    engine::Slider* music = view->FindSlider("MusicVolume/Slider");
    ASSERT_NE(music, nullptr);
    scene_->input().Press(InputButtonName::Vertical, -1.0f);
    engine().RunFrames(2);
    const float before = music->value();
    scene_->input().Press(InputButtonName::Horizontal, 1.0f);
    engine().RunFrames(40);  // the highlight's idle loop at its brightest
    EXPECT_NEAR(music->value(), before + 0.099f, 1e-4f);
    Draw(label);
    ExpectLaidOut(viewName, label);

    const float unit = Unit(*view);
    const sdl::PixelRect masterRow = OnCanvas(*view, *view->Find("MasterVolume"));
    const sdl::PixelRect musicRow = OnCanvas(*view, *view->Find("MusicVolume"));
    EXPECT_TRUE(FrameAbove(musicRow, unit)) << "the highlight round the music row";
    EXPECT_FALSE(FrameAbove(masterRow, unit)) << "no highlight left on the first row";

    const sdl::PixelRect slider = OnCanvas(*view, music->gameObject());
    const sdl::PixelRect handle = OnCanvas(*view, *view->Find("MusicVolume/Slider/Handle"));
    const double expected = slider.x + handle.width / 2.0 + music->normalizedValue() * (slider.width - handle.width);
    EXPECT_NEAR(HandleCentre(slider), expected, unit * 1.5) << "the handle at the new value";
    const double old = slider.x + handle.width / 2.0 +
                       (before - music->minValue()) / (music->maxValue() - music->minValue()) * (slider.width - handle.width);
    EXPECT_GT(std::fabs(HandleCentre(slider) - old), unit * 4) << "the handle moved";

    const std::string shownNumber = "40";
    EXPECT_TRUE(std::any_of(drawn_.begin(), drawn_.end(), [&](const sdl::DrawnText& t) {
      return t.text == shownNumber && Inside(t.box, musicRow);
    })) << "the music row shows 40";
  }

  void SwitchTo(const std::string& language) {
    const int index = engine().localization().FindLanguage(language);
    ASSERT_GE(index, 0) << language;
    engine().localization().SwitchLanguage(index);
    engine().RunFrames(2);
  }

  sdl::SdlContext sdl_{false};
  sdl::PixelSize window_{};
  Platform platform_ = Platform::STANDALONE;
  std::filesystem::path folder_;
  picture_test::OffscreenCanvas canvas_;
  std::unique_ptr<MainScene> scene_;
  std::unique_ptr<dungeon_app::MainSceneView> view_;
  std::unique_ptr<engine::ShownTexts> shown_;
  std::vector<sdl::DrawnText> drawn_;
  sdl::Image image_;
};

struct LayoutCase {
  Window window;
  Platform platform;
  const char* platformName;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.platformName << " " << c.window.name; }

std::vector<LayoutCase> LayoutCases() {
  std::vector<LayoutCase> cases;
  for (const Window& w : picture_test::kFiveWindows) cases.push_back({w, Platform::STANDALONE, "desktop"});
  // Phones and the console hide rows of their own.
  for (const Window& w : {picture_test::kFiveWindows[1], picture_test::kFiveWindows[4]}) {
    cases.push_back({w, Platform::ANDROID, "phone"});
    cases.push_back({w, Platform::SWITCH, "console"});
  }
  return cases;
}

class OptionsLayout : public OptionsPicture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(OptionsLayout, BothScreensFitInEveryLanguage) {
  const Window& window = GetParam().window;
  Open(window.size, GetParam().platform);
  OpenMapOptions();
  const std::vector<engine::Language> languages = engine().localization().Languages();
  ASSERT_GE(languages.size(), 7u);
  for (const std::string& screen : {std::string("LevelMapOptions"), std::string("InGameOptions")}) {
    if (screen == "InGameOptions") OpenInGameOptions();
    for (const engine::Language& l : languages) {
      SwitchTo(l.name);
      std::string tag = l.name;
      tag.erase(std::remove(tag.begin(), tag.end(), ' '), tag.end());
      Draw(screen + "_" + tag + "_" + GetParam().platformName + "_" + window.name);
      ExpectLaidOut(screen, screen + " in " + l.name);
    }
    SwitchTo("English");
  }
}

INSTANTIATE_TEST_SUITE_P(WindowsAndPlatforms, OptionsLayout, ::testing::ValuesIn(LayoutCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           std::string n = info.param.window.name;
                           std::replace(n.begin(), n.end(), 'x', '_');
                           return std::string(info.param.platformName) + "_" + n;
                         });

class MovedSlider : public OptionsPicture, public ::testing::WithParamInterface<const char*> {};

TEST_P(MovedSlider, OnTheMapOptions) {
  Open({1280, 720});
  SwitchTo(GetParam());
  OpenMapOptions();
  ExpectMovedSliderAndSelection("LevelMapOptions", std::string("map_moved_") + GetParam());
}

TEST_P(MovedSlider, OnTheInGameOptions) {
  Open({1280, 720});
  SwitchTo(GetParam());
  OpenMapOptions();
  OpenInGameOptions();
  ExpectMovedSliderAndSelection("InGameOptions", std::string("level_moved_") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(EnglishAndJapanese, MovedSlider, ::testing::Values("English", "Japanese"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
