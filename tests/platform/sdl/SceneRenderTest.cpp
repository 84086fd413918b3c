/*
 * Renders small scenes of coloured squares with a software display and checks single pixels, so a
 * failure points at one rule of placement, order, tint or caching. The fixture brings up SDL, the
 * display, the sprite texture and the scene renderer in that order; each test then adds sprites to
 * the engine's scene and draws. Most tests read the canvas itself, while two present it to the
 * window and check how it is scaled there. The last one lets two renderers share one canvas.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SdlTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/sdl/Display.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlContext.h"

namespace {

// 16x16 solid squares, and one whose left half is red and right half blue (to see mirroring).
std::string TestArt() {
  // The palette gives each letter a colour, and a frame is then 16 rows of 16 letters, so the
  // pictures can be made by repeating characters.
  std::string art = "palette\n. transparent\nr ff0000\nb 0000ff\nw ffffff\nend\n";
  auto square = [&](const std::string& name, char c) {
    art += "frame " + name + "\n";
    for (int y = 0; y < 16; ++y) art += std::string(16, c) + "\n";
    art += "end\n";
  };
  square("Red", 'r');
  square("Blue", 'b');
  square("White", 'w');
  art += "frame Split\n";
  for (int y = 0; y < 16; ++y) art += std::string(8, 'r') + std::string(8, 'b') + "\n";
  art += "end\n";
  return art;
}

// Holds everything a test needs to draw. Members are destroyed from the last to the first, so the
// renderer and the sprites go before the display whose SDL renderer they were given, and the SDL
// context goes last.
class SceneRender : public testing::Test {
 protected:
  void SetUp() override {
    // The drivers are chosen before the SdlContext is made, because SDL picks its driver when a
    // subsystem starts.
    sdltest::UseDummyDrivers();
    context = std::make_unique<sdl::SdlContext>();
    ASSERT_TRUE(context->ok()) << context->error();
    sdl::DisplayOptions opts;
    opts.windowSize = {1920, 1080};
    opts.mode = sdl::RenderMode::Software;
    std::string error;
    display = sdl::Display::Create(opts, &error);
    ASSERT_NE(display, nullptr) << error;
    // The pixel positions in the tests are worked out for this canvas, so another size stops here
    // instead of failing in many places later.
    ASSERT_EQ(display->canvasSize(), (sdl::PixelSize{758, 426}));
    // The art has to be in the library before its texture is built, and the scene renderer is made
    // from the finished library.
    sprites.AddFile(TestArt(), "test.sprite");
    ASSERT_TRUE(sprites.BuildTexture(display->renderer()));
    renderer = std::make_unique<sdl::SceneRenderer>(display->renderer(), sprites, display->canvasSize(),
                                                   display->canvasFormat());
    renderer->SetBackground({0, 0, 0, 1});
  }
  void TearDown() override {
    // The scene renderer is let go while the display still exists, and the scene is emptied while
    // the engine is still whole.
    renderer.reset();
    engine.scene().Clear();
  }

  // The sprite's name also names its object. The returned reference lets a test change one
  // property after the object is in the scene.
  engine::SpriteRenderer& Add(const std::string& sprite, engine::Vec3 pos, const std::string& layer = "Object",
                              int order = 0) {
    engine::GameObject& go = engine.scene().CreateGameObject(sprite);
    go.transform().localPosition = pos;
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingLayer = layer;
    sr.sortingOrder = order;
    return sr;
  }

  // Binds the canvas anew for each picture, draws, and reads the canvas back without presenting
  // it, so window scaling plays no part in the result.
  sdl::Image Draw(const sdl::CameraView& camera = {}) {
    display->BindCanvas();
    renderer->Draw(engine.scene(), camera);
    return display->CaptureCanvas();
  }

  std::unique_ptr<sdl::SdlContext> context;
  std::unique_ptr<sdl::Display> display;
  sdl::SpriteLibrary sprites;
  std::unique_ptr<sdl::SceneRenderer> renderer;
  engine::Engine engine;
};

// The canvas is 758x426: the camera's point is pixel (379, 213), one unit is 16 pixels, y grows upwards.
constexpr int kCx = 379;
// A 16 pixel sprite at the origin covers columns 371 to 386 and rows 205 to 220, that is from 8
// before the centre to 7 after it.
constexpr int kCy = 213;

}  // namespace

TEST_F(SceneRender, SpritesLandWhereTheWorldPutsThem) {
  Add("Red", {0, 0, 0});
  Add("Blue", {2, 1, 0});
  const sdl::Image img = Draw();
  EXPECT_EQ(img.At(kCx - 8, kCy - 8), 0xff0000ffu) << "top-left pixel of the centred sprite";
  EXPECT_EQ(img.At(kCx + 7, kCy + 7), 0xff0000ffu) << "bottom-right pixel";
  EXPECT_EQ(img.At(kCx + 8, kCy + 7), 0x000000ffu) << "just outside";
  EXPECT_EQ(img.At(kCx + 32, kCy - 16), 0x0000ffffu) << "two right, one up";
  // Blue is centred on row 213 - 16 = 197 and covers rows 189 to 204, so row 188 is the first one
  // above it.
  EXPECT_EQ(img.At(kCx + 32, kCy - 25), 0x000000ffu);
}

TEST_F(SceneRender, CameraMovesTheViewAndItsSizeScalesIt) {
  Add("Red", {3, 0, 0});
  sdl::CameraView cam;
  cam.position = {3, 0};
  EXPECT_EQ(Draw(cam).At(kCx, kCy), 0xff0000ffu);
  // The size is half the view's height in units: 426 / (2 * 6.65625) = 32 pixels a unit. The
  // sprite doubles to 32 pixels and covers columns 363 to 394.
  cam.orthographicSize = 426.0f / 64.0f;  // 32 pixels a unit
  const sdl::Image img = Draw(cam);
  EXPECT_EQ(img.At(kCx - 16, kCy - 16), 0xff0000ffu);
  EXPECT_EQ(img.At(kCx + 15, kCy + 15), 0xff0000ffu);
  EXPECT_EQ(img.At(kCx + 17, kCy), 0x000000ffu);
}

// The pairs stand 2 units, or 32 pixels, apart, so the 16 pixel squares of different pairs never
// touch and each pair tests one rule.
TEST_F(SceneRender, LayersThenOrderThenCreationDecideWhatIsOnTop) {
  Add("Red", {0, 0, 0}, "Effect", 0);
  Add("Blue", {0, 0, 0}, "Object", 100);  // a higher order on a lower layer stays below
  // The higher order is created first here, so creation order alone would give the wrong colour.
  Add("Red", {2, 0, 0}, "Object", 1);
  Add("Blue", {2, 0, 0}, "Object", 0);
  Add("Red", {4, 0, 0}, "Object", 0);
  Add("White", {4, 0, 0}, "Object", 0);   // same layer and order: the later object is on top
  Add("Blue", {6, 0, 0}, "NoSuchLayer", 0);
  Add("Red", {6, 0, 0}, "Floor", 0);      // unknown layers draw as Default, above the floor
  const sdl::Image img = Draw();
  EXPECT_EQ(img.At(kCx, kCy), 0xff0000ffu);
  EXPECT_EQ(img.At(kCx + 32, kCy), 0xff0000ffu);
  EXPECT_EQ(img.At(kCx + 64, kCy), 0xffffffffu);
  EXPECT_EQ(img.At(kCx + 96, kCy), 0x0000ffffu);
}

// Sprites stand 32 pixels apart, each with one property changed, and are all checked in a single
// picture.
TEST_F(SceneRender, FlipTintAlphaAndVisibility) {
  Add("Split", {0, 0, 0});
  Add("Split", {2, 0, 0}).flipX = true;
  Add("White", {4, 0, 0}).color = {1, 0, 0, 1};
  Add("White", {6, 0, 0}).color = {1, 1, 1, 0.5f};
  Add("Red", {8, 0, 0}).visible = false;
  Add("Red", {10, 0, 0}).SetEnabled(false);
  Add("Red", {12, 0, 0}).gameObject().SetActive(false);
  const sdl::Image img = Draw();
  // Four pixels to either side of the centre falls in the middle of each 8 pixel half of the Split
  // sprite.
  EXPECT_EQ(img.At(kCx - 4, kCy), 0xff0000ffu);
  EXPECT_EQ(img.At(kCx + 4, kCy), 0x0000ffffu);
  EXPECT_EQ(img.At(kCx + 32 - 4, kCy), 0x0000ffffu) << "flipped: blue on the left";
  EXPECT_EQ(img.At(kCx + 32 + 4, kCy), 0xff0000ffu);
  EXPECT_EQ(img.At(kCx + 64, kCy), 0xff0000ffu) << "white tinted red";
  const std::uint32_t half = img.At(kCx + 96, kCy);
  // The top byte is red: half of 255 over black is about 128, and the margin of 2 allows for
  // rounding in the blend.
  EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2) << "half-transparent white over black";
  // These are the sprites at 8, 10 and 12 units. The farthest is at column 571 of 758, so black
  // means it was not drawn, not that it lies off the canvas.
  for (int x : {128, 160, 192}) EXPECT_EQ(img.At(kCx + x, kCy), 0x000000ffu) << x;
}

// Floor sprites come from a cached picture, while the Player layer is drawn anew each time. The
// redraw counter only grows, so each step expects either the same number or one more.
TEST_F(SceneRender, StaticLayersAreRedrawnOnlyWhenTheyChange) {
  auto& floor = Add("Blue", {0, 0, 0}, "Floor");
  auto& hero = Add("Red", {1, 0, 0}, "Player");
  Draw();
  EXPECT_EQ(renderer->staticRedraws(), 1u);
  hero.transform().localPosition = {2, 0, 0};
  sdl::Image img = Draw();
  EXPECT_EQ(renderer->staticRedraws(), 1u) << "only a moving sprite changed";
  EXPECT_EQ(img.At(kCx + 32, kCy), 0xff0000ffu);
  // The hero covered columns 387 to 402 before and 403 to 418 now. Column 395 is outside the floor
  // square too, so it must be background again.
  EXPECT_EQ(img.At(kCx + 16, kCy), 0x000000ffu) << "no trail where the hero was";
  EXPECT_EQ(img.At(kCx, kCy), 0x0000ffffu) << "the cached floor is still there";

  floor.transform().localPosition = {0, 1, 0};
  img = Draw();
  EXPECT_EQ(renderer->staticRedraws(), 2u);
  EXPECT_EQ(img.At(kCx, kCy - 16), 0x0000ffffu);
  // The old place must turn black, which shows that the cached picture is cleared before it is
  // filled again.
  EXPECT_EQ(img.At(kCx, kCy), 0x000000ffu);

  // Only the name changes, not the position, so the cache has to notice a sprite's look as well as
  // its place.
  floor.sprite = "White";
  EXPECT_EQ(Draw().At(kCx, kCy - 16), 0xffffffffu);
  EXPECT_EQ(renderer->staticRedraws(), 3u);

  sdl::CameraView cam;
  cam.position = {1, 0};
  Draw(cam);
  EXPECT_EQ(renderer->staticRedraws(), 4u) << "the camera moved";
}

TEST_F(SceneRender, WholePixelsOnlyShowTheCanvasAtTwiceItsSizeBetweenBlackBars) {
  Add("Red", {0, 0, 0});
  Add("Blue", {-23, 0, 0});  // left edge of the canvas: x = 379 - 368 - 8 = 3
  display->SetWholePixelsOnly(true);
  display->BindCanvas();
  // A green background can be told apart from the black bars, which lie outside the canvas.
  renderer->SetBackground({0, 1, 0, 1});
  renderer->Draw(engine.scene(), {});
  sdl::Image shown;
  display->Present(&shown);
  ASSERT_EQ(shown.width, 1920);
  ASSERT_EQ(shown.height, 1080);
  const sdl::PixelRect v = display->viewport();
  // Twice 758x426 is 1516x852, and the rest is split evenly: (1920 - 1516) / 2 = 202 and (1080 -
  // 852) / 2 = 114.
  ASSERT_EQ(v, (sdl::PixelRect{202, 114, 1516, 852}));
  EXPECT_EQ(shown.At(201, 500), 0x000000ffu) << "bar";
  EXPECT_EQ(shown.At(202, 500), 0x00ff00ffu) << "background inside the picture";
  // Canvas pixel (x, y) starts at window pixel (202 + 2x, 114 + 2y), so the square's corner (371,
  // 205) is at (944, 524). One window pixel further left must be pure green, as whole pixels leave
  // no blended edge.
  EXPECT_EQ(shown.At(202 + 2 * (kCx - 8), 114 + 2 * (kCy - 8)), 0xff0000ffu);
  EXPECT_EQ(shown.At(202 + 2 * (kCx - 8) - 1, 114 + 2 * (kCy - 8)), 0x00ff00ffu);
  EXPECT_EQ(shown.At(202 + 2 * 3, 114 + 2 * kCy), 0x0000ffffu);
  EXPECT_EQ(shown.At(1000, 113), 0x000000ffu) << "top bar";
  EXPECT_EQ(shown.At(1000, 114 + 852), 0x000000ffu) << "bottom bar";
}

// Twice the canvas fills 79% of 1080: it is made three times as large and smoothly reduced to fill the width.
TEST_F(SceneRender, OtherwiseTheCanvasFillsTheWindowWithEvenPixels) {
  Add("Red", {0, 0, 0});
  display->BindCanvas();
  renderer->SetBackground({0, 1, 0, 1});
  renderer->Draw(engine.scene(), {});
  sdl::Image shown;
  display->Present(&shown);
  // The width sets the scale: 1920 / 758 is about 2.533, and 426 times that is 1079 rows, one
  // short of the window.
  ASSERT_EQ(display->viewport(), (sdl::PixelRect{0, 0, 1920, 1079}));
  const double f = 1920.0 / 758.0;
  // The red cell's middle and the green around it, well inside each: no blur reaches there.
  EXPECT_EQ(shown.At(static_cast<int>(kCx * f), static_cast<int>(kCy * f)), 0xff0000ffu);
  EXPECT_EQ(shown.At(static_cast<int>((kCx - 20) * f), static_cast<int>(kCy * f)), 0x00ff00ffu);
  EXPECT_EQ(shown.At(5, 5), 0x00ff00ffu) << "no bar at the left or the top";
  // The red square is 16 canvas pixels wide and shows 16 times f wide, give or take the blended edge.
  int red = 0;
  // Counts only pure red along the centre row, so blended edge pixels drop out. The expected width
  // is 16 * 2.533, about 40.5.
  for (int x = 0; x < shown.width; ++x) red += shown.At(x, static_cast<int>(kCy * f)) == 0xff0000ffu ? 1 : 0;
  EXPECT_NEAR(red, 16 * f, 3.0);
}

namespace {

// A world sprite on the screen's own layer is left out of the world's picture and drawn by an overlay over
// whatever is on the canvas, without clearing it.
TEST_F(SceneRender, ALayerFilterSplitsTheWorldFromAnOverlayDrawnOnTop) {
  Add("Red", {0, 0, 0});
  Add("Blue", {2, 0, 0}, "UI");
  // With false the named layers are left out; with true, as for the overlay, they are the only
  // ones drawn.
  renderer->SetLayerFilter({"UI"}, false);
  sdl::SceneRenderer overlay(display->renderer(), sprites, display->canvasSize(), display->canvasFormat());
  overlay.SetLayerFilter({"UI"}, true);
  overlay.SetOverlay(true);

  const sdl::Image world = Draw();
  EXPECT_EQ(world.At(379, 213), 0xff0000ffu) << "the world's sprite";
  EXPECT_EQ(world.At(379 + 32, 213), 0x000000ffu) << "the screen's sprite is not the world's";

  // Both renderers draw between one bind and one capture. The world goes first, because it
  // repaints the background and would wipe out the overlay.
  display->BindCanvas();
  renderer->Draw(engine.scene(), {});
  overlay.Draw(engine.scene(), {});
  const sdl::Image both = display->CaptureCanvas();
  EXPECT_EQ(both.At(379, 213), 0xff0000ffu) << "the overlay keeps what was drawn";
  EXPECT_EQ(both.At(379 + 32, 213), 0x0000ffffu) << "and adds its own layer";
}

}  // namespace
