#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/IntegerUpscale.h"
#include "platform/sdl/ScreenLayout.h"

using sdl::PixelRect;
using sdl::PixelSize;

struct ReferenceCase {
  int w, h;
  PixelSize expected;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class ReferenceResolutionCases : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceResolutionCases, FollowsTheScreenShape) {
  const auto& c = GetParam();
  EXPECT_EQ(sdl::ReferenceResolution(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

INSTANTIATE_TEST_SUITE_P(Sdl, ReferenceResolutionCases,
                         testing::Values(ReferenceCase{1080, 1920, {240, 426}},  // exactly 9:16
                                         ReferenceCase{750, 1334, {240, 426}},   // a hair taller than 9:16
                                         ReferenceCase{1080, 2340, {240, 520}},
                                         ReferenceCase{1125, 2436, {240, 518}},  // 519.68 rounds down to even
                                         ReferenceCase{1536, 2048, {320, 426}},
                                         ReferenceCase{1920, 1080, {758, 426}},  // 757.33 rounds up to even
                                         ReferenceCase{1280, 720, {758, 426}},
                                         ReferenceCase{2560, 1080, {1010, 426}},
                                         ReferenceCase{0, 0, {240, 426}}));

struct LetterboxCase {
  PixelSize window;
  int scale;
  PixelRect rect;
};

void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.window.width << "x" << c.window.height; }

class LetterboxCases : public testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxCases, LargestWholeScaleCentred) {
  const auto& c = GetParam();
  const PixelSize canvas = sdl::ReferenceResolution(c.window.width, c.window.height);
  EXPECT_EQ(sdl::IntegerScale(canvas, c.window), c.scale);
  EXPECT_EQ(sdl::LetterboxRect(canvas, c.window), c.rect);
}

INSTANTIATE_TEST_SUITE_P(Sdl, LetterboxCases,
                         testing::Values(
                             // 758x426 twice is 1516x852; three times would be 1278 high.
                             LetterboxCase{{1920, 1080}, 2, {202, 114, 1516, 852}},
                             // 240x426 four times is 960x1704; the height leaves room for no fifth.
                             LetterboxCase{{1080, 1920}, 4, {60, 108, 960, 1704}},
                             LetterboxCase{{2560, 1080}, 2, {270, 114, 2020, 852}}));

TEST(Letterbox, AWindowSmallerThanTheCanvasShrinksItKeepingItsShape) {
  const PixelSize canvas{758, 426};
  EXPECT_EQ(sdl::IntegerScale(canvas, {640, 360}), 0);
  const PixelRect r = sdl::LetterboxRect(canvas, {640, 360});
  EXPECT_EQ(r.width, 640);
  EXPECT_EQ(r.height, 360);
  EXPECT_EQ(sdl::LetterboxRect(canvas, {0, 360}), PixelRect{});
}

struct PresentCase {
  PixelSize window;
  bool wholePixelsOnly;
  sdl::CanvasPresentation expected;
};

void PrintTo(const PresentCase& c, std::ostream* os) {
  *os << c.window.width << "x" << c.window.height << (c.wholePixelsOnly ? " whole pixels only" : "");
}

class PresentCases : public testing::TestWithParam<PresentCase> {};

TEST_P(PresentCases, WholeScaleWhereItFillsTheLongSideElseTheLargestFitMadeSmoothly) {
  const auto& c = GetParam();
  const PixelSize canvas = sdl::ReferenceResolution(c.window.width, c.window.height);
  EXPECT_EQ(sdl::PresentCanvas(canvas, c.window, c.wholePixelsOnly), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, PresentCases,
    testing::Values(
        // 758x426: once is 59% of 720 high, so twice it and then down to 1280 wide (1.69 times).
        PresentCase{{1280, 720}, false, {{0, 0, 1280, 719}, 2, true}},
        PresentCase{{1280, 720}, true, {{261, 147, 758, 426}, 1, false}},
        // Twice is 852 of 1080 high, 79%: three times, then down to 2.53 times.
        PresentCase{{1920, 1080}, false, {{0, 0, 1920, 1079}, 3, true}},
        // Three times is 1278 of 1440, 89%: whole pixels.
        PresentCase{{2560, 1440}, false, {{143, 81, 2274, 1278}, 3, false}},
        // Upright: 240x426 four times is 960 of 1080 wide, 89%.
        PresentCase{{1080, 1920}, false, {{60, 108, 960, 1704}, 4, false}},
        PresentCase{{720, 1280}, false, {{0, 1, 720, 1278}, 3, false}},
        // 1010x426 twice is 852 of 1080 high: three times, then down to 2.53 times.
        PresentCase{{2560, 1080}, false, {{0, 0, 2560, 1079}, 3, true}}));

TEST(PresentCanvas, AWindowSmallerThanTheCanvasIsLeftToTheLetterbox) {
  const PixelSize canvas{758, 426};
  const sdl::CanvasPresentation p = sdl::PresentCanvas(canvas, {640, 360}, false);
  EXPECT_EQ(p.rect, sdl::LetterboxRect(canvas, {640, 360}));
  EXPECT_FALSE(p.smooth);
}

TEST(IntegerUpscale, EachPixelBecomesABlockAndPaddingIsLeftAlone) {
  // 2x2 source with a padded pitch, into a 6x6 block of an 8-wide destination.
  const std::vector<std::uint32_t> src{1, 2, 99, 3, 4, 99};
  std::vector<std::uint32_t> dst(8 * 6, 7);
  sdl::IntegerUpscale(src.data(), 2, 2, 3 * 4, dst.data(), 8 * 4, 3);
  const std::uint32_t expected[6][8] = {{1, 1, 1, 2, 2, 2, 7, 7}, {1, 1, 1, 2, 2, 2, 7, 7}, {1, 1, 1, 2, 2, 2, 7, 7},
                                        {3, 3, 3, 4, 4, 4, 7, 7}, {3, 3, 3, 4, 4, 4, 7, 7}, {3, 3, 3, 4, 4, 4, 7, 7}};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst[y * 8 + x], expected[y][x]) << x << "," << y;
  }
}
