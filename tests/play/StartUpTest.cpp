// The splash and the background load, the screen settings, and the global reset and language keys.
#include <gtest/gtest.h>

#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Localization.h"
#include "play/GameMaster.h"
#include "play/MobileSplashCanvasSettingManager.h"
#include "play/SceneController.h"
#include "play/SceneLoading.h"
#include "play/SplashController.h"
#include "MainSceneFixture.h"

namespace {

// Indices 0 to 3 are windows in multiples of 480 x 270, so index 2 gives 1440 x 810, whether or
// not the display lists that size. Index 4 takes the largest listed size in full screen. Indices
// outside 0 to 4 leave the display untouched.
TEST(ScreenSetting, SetsTheWindowOrTheLargestFullScreen) {
  struct Case {
    int index;
    ScreenResolution size;
    bool fullScreen;
    int changes;
  };
  const Case cases[] = {{0, {480, 270}, false, 1},   {1, {960, 540}, false, 1}, {2, {1440, 810}, false, 1},
                        {3, {1920, 1080}, false, 1}, {4, {2560, 1440}, true, 1}, {5, {0, 0}, false, 0},
                        {-1, {0, 0}, false, 0}};
  MainSceneFixture s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // A new display for each case, so the change count covers one call only.
    HeadlessDisplay display({{1280, 720}, {2560, 1440}});
    s.gm->display = &display;
    s.gm->SetScreenSetting(c.index);
    EXPECT_EQ((ScreenResolution{display.width, display.height}), c.size);
    EXPECT_EQ(display.fullScreen, c.fullScreen);
    EXPECT_EQ(display.resolutionChanges, c.changes);
  }
  // The last case's display is gone once the loop ends, so the manager must point back at the
  // fixture's own before anything uses it again.
  s.gm->display = &s.display;
}

TEST(ScreenSetting, StartUpAppliesTheSavedSettings) {
  {
    MainSceneFixture first;
    EXPECT_TRUE(first.display.fullScreen);  // index 4 by default
    EXPECT_EQ(first.display.width, 1920);
    EXPECT_EQ(first.display.targetFrameRate, 60);
    EXPECT_EQ(first.display.vSyncCount, 0);
    EXPECT_FALSE(first.gm->isPromptOnRestart);
  }
  // The frame rate is stored as a flag: false selects 30, against the 60 seen above without a
  // save. Screen index 1 is the 960 x 540 window.
  MainSceneFixture saved(R"({"ScreenSettingData": 1, "CurrentFrameRate": false, "CurrentPromptOnRestart": true})");
  EXPECT_EQ(saved.display.width, 960);
  EXPECT_FALSE(saved.display.fullScreen);
  EXPECT_EQ(saved.display.targetFrameRate, 30);
  EXPECT_TRUE(saved.gm->isPromptOnRestart);
}

// The reference is at least 270 wide and 480 high. A 1080 x 2400 screen is held at 270 wide,
// giving 2400 * 270 / 1080 = 600 high. At that width 1536 x 2048 would be only 360 high, so its
// height is held at 480 and the width becomes 480 * 1536 / 2048 = 360. Odd results end on even
// numbers, heights downwards and widths upwards.
TEST(SplashCanvas, ReferenceResolutionFollowsTheScreenShape) {
  const std::pair<ScreenResolution, ScreenResolution> cases[] = {{{1080, 2400}, {270, 600}},
                                                                 {{1080, 1920}, {270, 480}},
                                                                 {{1536, 2048}, {360, 480}},
                                                                 {{1000, 1999}, {270, 538}},   // 539.73 down to even
                                                                 {{2001, 1000}, {962, 480}}};  // 960.48 up to even
  for (const auto& [screen, reference] : cases) {
    EXPECT_EQ(SplashReferenceResolution(screen.width, screen.height), reference) << screen.width << "x" << screen.height;
  }
  engine::Engine e;
  engine::GameObject& go = e.scene().CreateGameObject("Canvas");
  HeadlessDisplay display({{1080, 2400}});
  auto& scaler = go.AddComponent<engine::CanvasScaler>();
  auto& m = go.AddComponent<MobileSplashCanvasSettingManager>();
  m.canvasScaler = &scaler;
  m.display = &display;
  // The scaler and display are assigned before this frame, because the component sets the
  // resolution while it runs.
  e.Frame();
  EXPECT_EQ(scaler.referenceResolution, (engine::Vec2{270, 600}));
}

// The main scene appears at 4.2 s, or when its load completes if that is later.
TEST(Splash, ShowsTheMainSceneWhenBothTheSequenceAndTheLoadAreDone) {
  for (const double loadSeconds : {0.5, 6.0}) {
    SCOPED_TRACE(loadSeconds);
    engine::Engine e;
    HeadlessSceneLoader loader(e.clock(), loadSeconds);
    engine::GameObject& splash = e.scene().CreateGameObject("Splash");
    auto& controller = splash.AddComponent<SceneController>();
    controller.sceneLoader = &loader;
    auto& sequence = splash.AddComponent<SplashController>();
    // The logos must be transparent as soon as the component is added, before any frame has run,
    // or they would flash up at the start.
    EXPECT_EQ(sequence.studioTextLogo.a, 0.0f);
    EXPECT_EQ(sequence.publisherImageLogo, (engine::Color{1, 1, 1, 0}));
    // The load starts 0.6 s into the sequence. With 0.5 s of loading it is done at 1.1 s and the
    // sequence decides, at 4.2 s; with 6 s the load decides, at 6.6 s.
    const double shownAfter = std::max(4.2, 0.6 + loadSeconds);
    ASSERT_TRUE(e.RunUntil([&] { return controller.mainSceneActivated; }, 1000));
    EXPECT_NEAR(e.clock().Time(), shownAfter, 0.05);
    EXPECT_EQ(loader.loadedBuildIndices, (std::vector<int>{1}));
    EXPECT_EQ(controller.blackImage.a, 1.0f);
    EXPECT_EQ(SceneController::Instance(), &controller);
    // The loader leaves a second later.
    ASSERT_TRUE(e.RunUntil([&] { return SceneController::Instance() == nullptr; }, 120));
    EXPECT_NEAR(e.clock().Time(), shownAfter + 1.0, 0.05);
  }
}

// The same hold is made twice, first on the cover, where it must do nothing, then in another
// state, where it wipes the progress, withdraws the achievements once and reloads the scene once.
TEST(GameMaster, AHeldResetWipesProgressOutsideTheTitleScreens) {
  MainSceneFixture s;
  // This loader only counts reloads, so the scene stays in place and its progress can still be
  // read after the reset.
  HeadlessSceneLoader loader(s.engine().clock(), 0);
  auto& master = s.gm->gameObject().AddComponent<GameMaster>();
  master.sceneLoader = &loader;
  int withdrawn = 0;
  const engine::EventToken t = GameMaster::ClearAllAchievements.Subscribe([&] { ++withdrawn; });
  ASSERT_TRUE(s.OpenLevel("1"));
  ASSERT_TRUE(s.WinRoomIn(2));
  ASSERT_TRUE(s.BackToMap());

  s.flow->SendEvent("GoCover");
  s.input().Hold("Reset", 90);
  // Runs on past the hold of 90, so the key is up again before the second hold and that one counts
  // as new.
  s.engine().RunFrames(100);
  EXPECT_EQ(loader.reloads, 0);
  EXPECT_EQ(s.gm->Progress().clearCounts, 1);

  s.flow->SendEvent("GoLoadLevel");  // any state but the title screens
  s.input().Hold("Reset", 90);
  s.engine().RunFrames(100);
  GameMaster::ClearAllAchievements.Unsubscribe(t);
  EXPECT_EQ(loader.reloads, 1);
  EXPECT_EQ(withdrawn, 1);
  EXPECT_EQ(s.gm->Progress().clearCounts, 0);
  EXPECT_EQ(s.saveStore->WrittenText(), "{}");
}

// Where a hold begins decides whether it may wipe. This one lasts 60 frames on the cover and 60
// after it, 120 in all and longer than the 90 that wipe further down, so counting time from the
// cover would show up as a reload.
TEST(GameMaster, AResetHeldOnTheCoverNeitherLeavesItNorWipesLater) {
  MainSceneFixture s;
  HeadlessSceneLoader loader(s.engine().clock(), 0);
  auto& master = s.gm->gameObject().AddComponent<GameMaster>();
  master.sceneLoader = &loader;
  ASSERT_TRUE(s.OpenLevel("1"));
  ASSERT_TRUE(s.WinRoomIn(2));
  ASSERT_TRUE(s.BackToMap());

  s.flow->SendEvent("GoCover");
  s.engine().RunFrames(2);
  // A hold of 0 has no end of its own and lasts until the Release below.
  s.input().Hold("Reset", 0);
  s.engine().RunFrames(60);
  EXPECT_EQ(s.flow->ActiveStateName(), "Cover") << "the reset key is not the key that leaves the title";

  // Still held when the title is left some other way: this hold never wipes.
  s.flow->SendEvent("GoLoadLevel");
  s.engine().RunFrames(60);
  EXPECT_EQ(loader.reloads, 0);
  EXPECT_EQ(s.gm->Progress().clearCounts, 1);

  // A new hold away from the title does.
  s.input().Release("Reset");
  // Gives the release frames of its own; without them the next hold could pass for a continuation
  // of the old one, which must not wipe.
  s.engine().RunFrames(2);
  s.input().Hold("Reset", 90);
  s.engine().RunFrames(100);
  EXPECT_EQ(loader.reloads, 1);
  EXPECT_EQ(s.gm->Progress().clearCounts, 0);
}

// Each press is followed by one frame, in which the key is read. The first press, on the level
// map, has to leave the language alone, so the later changes come from the cover state.
TEST(GameMaster, LanguageKeysWorkOnTheTitleScreensOnly) {
  MainSceneFixture s;
  engine::LocalizationService& l = s.engine().localization();
  l.AddLanguage({"English", {"en"}});
  l.AddLanguage({"French", {"fr"}});
  l.SetCurrentLanguage("English");
  s.gm->gameObject().AddComponent<GameMaster>();
  s.input().Press("NextLanguage");
  s.engine().Frame();
  EXPECT_EQ(l.CurrentLanguage(), "English") << "the level map is no title screen";
  s.flow->SendEvent("GoCover");
  s.input().Press("NextLanguage");
  s.engine().Frame();
  EXPECT_EQ(l.CurrentLanguage(), "French");
  s.input().Press("PreviousLanguage");
  s.engine().Frame();
  EXPECT_EQ(l.CurrentLanguage(), "English");
  // Both keys in one frame: one step back (wrapping to the last of three), not back and forth.
  l.AddLanguage({"German", {"de"}});
  // The previous key wins when both are pressed. From English, the first of three, it wraps to
  // German; the next key alone would give French, and obeying both would end on English again.
  s.input().Press("PreviousLanguage");
  s.input().Press("NextLanguage");
  s.engine().Frame();
  EXPECT_EQ(l.CurrentLanguage(), "German");
}

}  // namespace
