/*
 * Checks how the size of the window decides the reference resolution and the title picture, and
 * how the version text is put together. Each case builds its own engine, fills in the component's
 * input fields by hand and then runs a frame, because the components act on their input in the
 * first frame and not when they are added. The tables hold window sizes next to the expected
 * result, with several cases right at a rounding edge.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"
#include "screens/GameTitleImageSetter.h"
#include "screens/PixelPerfectCamera.h"
#include "screens/PixelPerfectCameraManager.h"
#include "platform/engine/ScreenShapeRules.h"
#include "screens/VersionText.h"

namespace {
using ScreenShapeRules::ReferencePixels;

struct WindowCase {
  int w, h;
  ReferencePixels reference;
};

TEST(LayoutAdaptation, WindowSizeToReferenceResolutionTable) {
  // The results follow one rule with 240 x 426 as the smallest size. A window taller than that
  // shape keeps the width 240 and gets the height 240 * h / w, down to even; a wider one keeps the
  // height 426 and gets the width 426 * w / h, up to even. For 1536 x 2048 that is 319.5, so 320.
  // A size of 0 x 0 has no shape and gives the smallest size.
  const WindowCase cases[] = {
      {1080, 1920, {240, 426}},  // exactly 9:16
      {1080, 2340, {240, 520}},
      {1125, 2436, {240, 518}},  // 519.68 down to even
      {750, 1334, {240, 426}},   // a hair taller than 9:16
      {1536, 2048, {320, 426}},
      {1920, 1080, {758, 426}},  // 757.33 up to even
      {1280, 720, {758, 426}},
      {2560, 1080, {1010, 426}},
      {0, 0, {240, 426}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // A new engine for each case, since the resolution is chosen once and a second size would be
    // ignored.
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    auto& cameraA = scene.CreateGameObject("MainCamera").AddComponent<PixelPerfectCamera>();
    auto& cameraB = scene.CreateGameObject("LevelMapCamera").AddComponent<PixelPerfectCamera>();
    auto& master = scene.CreateGameObject("Canvas").AddComponent<engine::CanvasScaler>();
    auto& effect = scene.CreateGameObject("EffectCanvas").AddComponent<engine::CanvasScaler>();
    auto& manager = scene.CreateGameObject("Layout").AddComponent<PixelPerfectCameraManager>();
    manager.pixelPerfectCameras = {&cameraA, &cameraB};
    manager.masterCanvasScaler = &master;
    manager.effectCanvasScaler = &effect;
    manager.screenSize = {c.w, c.h};
    engine.Frame();
    // The cameras hold whole pixels and the canvas scalers floats, so the same reference is needed
    // in both types.
    const engine::Vec2 size{static_cast<float>(c.reference.x), static_cast<float>(c.reference.y)};
    EXPECT_EQ(cameraA.refResolution, c.reference);
    EXPECT_EQ(cameraB.refResolution, c.reference);
    EXPECT_EQ(master.referenceResolution, size);
    EXPECT_EQ(effect.referenceResolution, size);
    EXPECT_EQ(engine.ui().ReferenceResolution(), size);
  }
}

TEST(LayoutAdaptation, ChosenOnceAtTheFirstFrame) {
  engine::Engine engine;
  auto& camera = engine.scene().CreateGameObject("MainCamera").AddComponent<PixelPerfectCamera>();
  auto& manager = engine.scene().CreateGameObject("Layout").AddComponent<PixelPerfectCameraManager>();
  manager.pixelPerfectCameras = {&camera};
  manager.screenSize = {1920, 1080};
  engine.Frame();
  manager.screenSize = {1080, 2340};  // the window is resized
  engine.RunFrames(3);
  // The second size would give 240 x 520, so the old value shows that it was not read again.
  EXPECT_EQ(camera.refResolution, (ReferencePixels{758, 426}));
}

struct TitleCase {
  int w, h;
  bool narrow;
};

TEST(LayoutAdaptation, TitlePictureFollowsTheRoundedShape) {
  // Width over height is rounded to two decimals, with halves going to the even digit, and counts
  // as narrow up to and including 0.65. So 1301 x 2000 is narrow although 0.6505 lies above the
  // limit, while 131 x 200 becomes 0.66 and is not.
  const TitleCase cases[] = {
      {1300, 2000, true},   // 0.65 exactly: narrow
      {129, 200, true},     // 0.645 rounds to the even 0.64
      {131, 200, false},    // 0.655 rounds to the even 0.66
      {1301, 2000, true},   // 0.6505 rounds to 0.65
      {1536, 2048, false},  // 0.75
      {1080, 1920, true},   // 0.5625
      {1920, 1080, false},  // landscape
      {2560, 1080, false},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    engine::Engine engine;
    engine::GameObject& title = engine.scene().CreateGameObject("Title");
    // The image sits on the setter's own object, which is the only link between the two.
    auto& image = title.AddComponent<engine::Image>();
    auto& setter = title.AddComponent<GameTitleImageSetter>();
    setter.screenSize = {c.w, c.h};
    engine.Frame();
    EXPECT_EQ(image.sprite, c.narrow ? setter.narrowGameLogo : setter.normalGameLogo);
  }
}

TEST(LayoutAdaptation, VersionTextIsVFollowedByTheVersion) {
  engine::Engine engine;
  engine::GameObject& go = engine.scene().CreateGameObject("Version");
  auto& text = go.AddComponent<engine::Text>();
  auto& version = go.AddComponent<VersionText>();
  // Filled in before the frame, because that is when the text is written.
  version.applicationVersion = "1.4.2";
  engine.Frame();
  EXPECT_EQ(text.text, "v1.4.2");
}

}  // namespace
