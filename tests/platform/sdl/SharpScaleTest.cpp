#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/SharpScale.h"

namespace {

struct SharpCase {
  int srcW, srcH, dstW, dstH, enlarge;
};

void PrintTo(const SharpCase& c, std::ostream* os) {
  *os << c.srcW << "x" << c.srcH << " to " << c.dstW << "x" << c.dstH << " via x" << c.enlarge;
}

std::uint32_t Channel(std::uint32_t p, int k) { return (p >> (8 * k)) & 0xFFu; }

// The definition: enlarge by a whole number (each pixel a block), then sample that picture bilinearly at
// the middle of each destination pixel.
double Reference(const std::vector<std::uint32_t>& src, int srcPitch, const SharpCase& c, int x, int y, int k) {
  const auto axis = [&](int d, int src, int dst, int& i0, int& i1, double& f) {
    const int big = src * c.enlarge;
    const double u = std::clamp((d + 0.5) * big / dst - 0.5, 0.0, big - 1.0);
    i0 = static_cast<int>(std::floor(u));
    i1 = std::min(i0 + 1, big - 1);
    f = u - i0;
    i0 /= c.enlarge;
    i1 /= c.enlarge;
  };
  int x0, x1, y0, y1;
  double fx, fy;
  axis(x, c.srcW, c.dstW, x0, x1, fx);
  axis(y, c.srcH, c.dstH, y0, y1, fy);
  const auto at = [&](int sx, int sy) { return static_cast<double>(Channel(src[sy * srcPitch + sx], k)); };
  const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
  const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
  return top * (1 - fy) + bottom * fy;
}

class SharpScaleCases : public testing::TestWithParam<SharpCase> {};

TEST_P(SharpScaleCases, EqualsAWholeEnlargementReducedSmoothly) {
  const SharpCase c = GetParam();
  // A padded source of pixels unlike their neighbours, so every blend shows.
  const int srcPitch = c.srcW + 3;
  std::vector<std::uint32_t> src(static_cast<std::size_t>(srcPitch) * c.srcH, 0xDEADBEEFu);
  std::uint32_t seed = 12345;
  for (int y = 0; y < c.srcH; ++y) {
    for (int x = 0; x < c.srcW; ++x) {
      seed = seed * 1664525u + 1013904223u;
      src[y * srcPitch + x] = seed;
    }
  }
  const int dstPitch = c.dstW + 2;
  std::vector<std::uint32_t> dst(static_cast<std::size_t>(dstPitch) * c.dstH, 7u);
  sdl::SharpScaler scaler;
  scaler.Prepare(c.srcW, c.srcH, c.dstW, c.dstH, c.enlarge);
  scaler.Scale(src.data(), srcPitch * 4, dst.data(), dstPitch * 4);
  int worst = 0;
  int worstX = -1;
  int worstY = -1;
  for (int y = 0; y < c.dstH; ++y) {
    for (int x = 0; x < dstPitch; ++x) {
      const std::uint32_t got = dst[y * dstPitch + x];
      if (x >= c.dstW) {
        ASSERT_EQ(got, 7u) << "the padding at " << x << "," << y << " is left alone";
        continue;
      }
      for (int k = 0; k < 4; ++k) {
        const int diff = static_cast<int>(std::lround(std::fabs(Channel(got, k) - Reference(src, srcPitch, c, x, y, k))));
        if (diff > worst) {
          worst = diff;
          worstX = x;
          worstY = y;
        }
      }
    }
  }
  // Eight-bit weights and a truncating blend on each of two axes: within three levels of the exact blend.
  EXPECT_LE(worst, 3) << "at " << worstX << "," << worstY;
}

INSTANTIATE_TEST_SUITE_P(Sdl, SharpScaleCases,
                         testing::Values(SharpCase{758, 426, 1920, 1079, 3},  // 1920x1080
                                         SharpCase{758, 426, 1280, 719, 2},   // 1280x720
                                         SharpCase{1010, 426, 2560, 1079, 3}, // 2560x1080
                                         SharpCase{3, 2, 7, 5, 3},            // a few pixels, edges everywhere
                                         SharpCase{4, 4, 9, 9, 3}));

TEST(SharpScale, APixelWellInsideItsBlockIsCopiedAndEdgesBlendOnlyNeighbours) {
  // Two columns, black then white, shown 2.5 times as large: 5 pixels wide.
  const std::vector<std::uint32_t> src{0xFF000000u, 0xFFFFFFFFu};
  std::vector<std::uint32_t> dst(5, 0);
  sdl::SharpScaler scaler;
  scaler.Prepare(2, 1, 5, 1, 3);
  scaler.Scale(src.data(), 8, dst.data(), 20);
  EXPECT_EQ(dst[0], 0xFF000000u);
  EXPECT_EQ(dst[1], 0xFF000000u);
  EXPECT_EQ(dst[3], 0xFFFFFFFFu);
  EXPECT_EQ(dst[4], 0xFFFFFFFFu);
  // The middle pixel straddles the edge: grey, with the opaque alpha kept.
  EXPECT_EQ(dst[2] >> 24, 0xFFu);
  EXPECT_GT(dst[2] & 0xFFu, 0x40u);
  EXPECT_LT(dst[2] & 0xFFu, 0xC0u);
}

TEST(SharpScale, UnusableSizesDrawNothing) {
  const std::vector<std::uint32_t> src{1};
  std::vector<std::uint32_t> dst(4, 9);
  sdl::SharpScaler scaler;
  scaler.Prepare(1, 1, 0, 2, 2);
  scaler.Scale(src.data(), 4, dst.data(), 8);
  EXPECT_EQ(dst, std::vector<std::uint32_t>(4, 9));
}

}  // namespace
