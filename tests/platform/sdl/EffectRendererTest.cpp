/*
 * Checks the black covers that close over a scene, a straight-edged wipe and a round iris, by
 * drawing them on a small software canvas and reading the pixels back. Draw wipes the canvas to
 * white before it runs the given effect, so a picture holds that one effect and nothing from the
 * call before. The tests then count the black pixels for the share covered and probe single ones
 * for where the cover lies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "SdlTestSupport.h"
#include "platform/sdl/EffectRenderer.h"

namespace {

constexpr sdl::PixelSize kCanvas{64, 48};

class CoverEffects : public testing::Test {
 protected:
  sdl::Image Draw(const std::function<void()>& effect) {
    canvas.Clear(255, 255, 255);
    effect();
    return canvas.Read();
  }
  // Only fully opaque black matches, so a half-blended edge pixel counts as uncovered and would
  // upset the exact counts.
  static bool Black(const sdl::Image& img, int x, int y) { return img.At(x, y) == 0x000000ffu; }
  static int CountBlack(const sdl::Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) n += Black(img, x, y);
    return n;
  }

  // Must stay declared above effects, which is built from this canvas's renderer: members are
  // initialised in declaration order.
  sdltest::SoftwareCanvas canvas{kCanvas};
  sdl::EffectRenderer effects{canvas.renderer(), kCanvas};
};

}  // namespace

TEST_F(CoverEffects, WipeCoversItsFractionFromTheTrailingSide) {
  struct Case {
    float fill;
    float degrees;
    int blackColumnsFromLeft;  // for 0 degrees; for 180 the same count from the right
  };
  const Case cases[] = {{0, 0, 0}, {0.5f, 0, 32}, {1, 0, 64}, {0, 180, 0}, {0.5f, 180, 32}, {1, 180, 64},
                        {0.25f, 0, 16}, {0.75f, 180, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << " at " << c.degrees);
    const sdl::Image img = Draw([&] { effects.DrawWipe(c.fill, c.degrees); });
    EXPECT_EQ(CountBlack(img), c.blackColumnsFromLeft * kCanvas.height);
    for (int y = 0; y < kCanvas.height; y += 7) {
      for (int i = 0; i < kCanvas.width; ++i) {
        // i counts inward from the covered side: at 180 degrees and fill 0.75, i from 0 to 47 is x
        // from 63 down to 16.
        const int x = c.degrees == 0 ? i : kCanvas.width - 1 - i;
        ASSERT_EQ(Black(img, x, y), i < c.blackColumnsFromLeft) << "at " << x << "," << y;
      }
    }
  }
}

TEST_F(CoverEffects, WipeAtOtherAnglesStepsItsEdgeAndStillCoversItsShare) {
  // 90 covers from the bottom up; 45 from the bottom-left corner.
  sdl::Image img = Draw([&] { effects.DrawWipe(0.5f, 90); });
  EXPECT_TRUE(Black(img, 10, 40));
  EXPECT_FALSE(Black(img, 10, 8));
  EXPECT_EQ(CountBlack(img), 64 * 24);

  img = Draw([&] { effects.DrawWipe(0.5f, 45); });
  EXPECT_TRUE(Black(img, 0, 47));
  EXPECT_FALSE(Black(img, 63, 0));
  EXPECT_NEAR(CountBlack(img), 64 * 48 / 2, 64 * 48 / 20);
  // Pixel-art steps: inside each band of 8 rows the edge is one straight column.
  for (int band = 0; band < 48; band += 8) {
    int firstWhite = -1;
    for (int x = 0; x < 64 && firstWhite < 0; ++x) {
      if (!Black(img, x, band)) firstWhite = x;
    }
    // Rules out both -1 (a wholly black row) and 0 (no black at the left), so firstWhite - 1 below
    // is a real column.
    ASSERT_GT(firstWhite, 0) << "every band is part covered at half fill";
    for (int y = band; y < band + 8; ++y) {
      EXPECT_TRUE(Black(img, firstWhite - 1, y)) << "row " << y;
      EXPECT_FALSE(Black(img, firstWhite, y)) << "row " << y;
    }
  }
  EXPECT_EQ(CountBlack(Draw([&] { effects.DrawWipe(1, 45); })), 64 * 48);
}

TEST_F(CoverEffects, IrisLeavesACircleOpenAroundItsCentre) {
  EXPECT_EQ(CountBlack(Draw([&] { effects.DrawIris(0, 5, 5); })), 0) << "open, even off centre";
  EXPECT_EQ(CountBlack(Draw([&] { effects.DrawIris(1, 32, 24); })), 64 * 48);

  const sdl::Image img = Draw([&] { effects.DrawIris(0.5f, 32, 24); });
  EXPECT_FALSE(Black(img, 32, 24));
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}}) EXPECT_TRUE(Black(img, x, y)) << x << "," << y;
  // Radius: half the distance to the farthest corner.
  const double r = 0.5 * std::hypot(32.5, 24.5);
  // r is about 20.35 here, an open area near 1301 pixels; the probes below fall at x = 50 and x =
  // 54, either side of the rim.
  const double open = 64 * 48 - CountBlack(img);
  EXPECT_NEAR(open, 3.14159 * r * r, 0.08 * open);
  EXPECT_FALSE(Black(img, 32 + static_cast<int>(r) - 2, 24));
  EXPECT_TRUE(Black(img, 32 + static_cast<int>(r) + 2, 24));

  // An iris stuck at the canvas's middle would leave (32, 24) open and cover (60, 4).
  const sdl::Image corner = Draw([&] { effects.DrawIris(0.9f, 60, 4); });
  EXPECT_FALSE(Black(corner, 60, 4)) << "follows its centre";
  EXPECT_TRUE(Black(corner, 32, 24));
}
