// A menu's highlight: an image whose sprite names a corner is drawn as a frame around its rectangle.
#include <gtest/gtest.h>

#include <string>

#include "SdlTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UILayout.h"
#include "platform/engine/UIViews.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/UiRenderer.h"

namespace {

constexpr sdl::PixelSize kCanvas{64, 40};
// The framed rectangle: x 10..39, y 10..21; the frame stands two pixels outside it.
constexpr int kLeft = 8, kTop = 8, kRight = 41, kBottom = 23;

int Red(std::uint32_t c) { return static_cast<int>(c >> 24); }
// The shift binds tighter than the mask, so this takes the third byte of 0xRRGGBBAA.
int Blue(std::uint32_t c) { return static_cast<int>(c >> 8 & 0xff); }

class UiFrame : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.ok()) << context.error();
    // A corner whose only ink is its outermost pixel.
    sprites.AddFile("palette\n. transparent\nb 0000ff\nend\nframe dot_corner\nb..\n...\n...\nend\n", "frame-test.sprite");
    ASSERT_TRUE(sprites.BuildTexture(canvas.renderer()));
    // With the reference resolution equal to the canvas, one layout unit is one pixel, and the
    // edges above can be compared directly.
    e.ui().SetReferenceResolution({static_cast<float>(kCanvas.width), static_cast<float>(kCanvas.height)});
  }

  // Both strings are pasted into the JSON unescaped, so they must not contain quotes or
  // backslashes.
  sdl::Image DrawFrame(const std::string& sprite, const std::string& color) {
    const std::string layout = R"({"views": [{"category": "T", "name": "V", "visible": true, "children": [
        {"name": "Selector", "anchor": "topLeft", "pivot": [0, 0], "position": [10, 10], "size": [30, 12],
         "image": {"sprite": ")" + sprite + R"(", "color": ")" + color + R"("}}]}]})";
    const auto result = engine::LoadUILayout(e.scene(), layout, "frame layout");
    EXPECT_TRUE(result.ok());
    canvas.Clear(0, 0, 0);
    renderer.Draw(e.ui());
    return canvas.Read();
  }

  sdl::SdlContext context{false};
  sdltest::SoftwareCanvas canvas{kCanvas};
  // Left without a font, as these layouts hold no text. It is here because the renderer's
  // constructor takes one.
  sdl::TextRenderer text;
  sdl::SpriteLibrary sprites;
  engine::Engine e;
  // Declared last because its initializer uses the canvas, the sprites and the text renderer,
  // which must already be built.
  sdl::UiRenderer renderer{canvas.renderer(), sprites, text, kCanvas};
};

TEST_F(UiFrame, ItSurroundsTheRectangleAndLeavesItsInsideAlone) {
  const sdl::Image img = DrawFrame("plain_corner", "#ff0000ff");  // no such sprite: brackets
  for (int y = 0; y < kCanvas.height; ++y) {
    for (int x = 0; x < kCanvas.width; ++x) {
      // Three zones are told apart: the one-pixel ring, which must be red, and everything outside
      // it or inside the rectangle, which must be black. The band between ring and rectangle, such
      // as x 9, is skipped here because the brackets reach into it.
      const bool onFrame = (x >= kLeft && x <= kRight && (y == kTop || y == kBottom)) ||
                           (y >= kTop && y <= kBottom && (x == kLeft || x == kRight));
      if (onFrame) {
        EXPECT_EQ(Red(img.At(x, y)), 255) << x << "," << y;
      } else if (x < kLeft || x > kRight || y < kTop || y > kBottom || (x >= 10 && x <= 39 && y >= 10 && y <= 21)) {
        EXPECT_EQ(Red(img.At(x, y)), 0) << x << "," << y;
      }
    }
  }
  // The corners are brackets, heavier than the sides.
  for (auto [x, y] : {std::pair{kLeft + 1, kTop + 1}, {kRight - 1, kTop + 1}, {kLeft + 1, kBottom - 1}, {kRight - 1, kBottom - 1},
                      {kLeft + 5, kTop + 1}, {kLeft + 1, kTop + 5}}) {
    EXPECT_EQ(Red(img.At(x, y)), 255) << x << "," << y;
  }
  // The bracket's second row covers x 8 to 13, six pixels: kLeft + 5 is still lit above and kLeft
  // + 6 is not.
  EXPECT_EQ(Red(img.At(kLeft + 6, kTop + 1)), 0);
  EXPECT_EQ(Red(img.At(20, kTop + 1)), 0);
}

TEST_F(UiFrame, TheCornerSpriteIsMirroredIntoAllFourCorners) {
  const sdl::Image img = DrawFrame("dot_corner", "#ff0000ff");
  for (auto [x, y] : {std::pair{kLeft, kTop}, {kRight, kTop}, {kLeft, kBottom}, {kRight, kBottom}}) {
    // The layout colour is red, yet the corner stays pure blue. Had the sprite been tinted, blue
    // times red would have left black.
    EXPECT_EQ(Blue(img.At(x, y)), 255) << x << "," << y;
    EXPECT_EQ(Red(img.At(x, y)), 0) << x << "," << y;
  }
  // The sprite's clear pixels stay clear; the sides run between the corners.
  EXPECT_EQ(img.At(kLeft + 1, kTop) & 0xffffff00u, 0u);
  // The mask drops the alpha byte, so black counts as clear whatever its alpha. The sprite is 3
  // pixels wide, so offsets 1 and 2 are bare and the red side begins at offset 3.
  EXPECT_EQ(img.At(kLeft, kTop + 2) & 0xffffff00u, 0u);
  EXPECT_EQ(Red(img.At(kLeft + 3, kTop)), 255);
  EXPECT_EQ(Red(img.At(kRight, kTop + 3)), 255);
}

TEST_F(UiFrame, ASeeThroughFrameIsEquallyFaintEverywhere) {
  const sdl::Image img = DrawFrame("plain_corner", "#ff000080");
  // Alpha 0x80 over black gives red 128. A pixel covered twice would come to about 192, so
  // equality with this side pixel shows that the corners, where sides and brackets meet, are
  // painted once.
  const int side = Red(img.At(20, kTop));
  EXPECT_NEAR(side, 128, 2);
  for (auto [x, y] : {std::pair{kLeft, kTop}, {kLeft + 1, kTop + 1}, {kLeft, kTop + 3}, {kRight, kBottom}}) {
    EXPECT_EQ(Red(img.At(x, y)), side) << x << "," << y;
  }
}

}  // namespace
