/*
 * Holds the easing curves to their contract: exact end values, clamped input, and a handful of
 * points worked out by hand. Most checks go through Evaluate, which picks the curve from the enum;
 * the overshoot checks call the back curve directly because they also vary its strength.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/engine/Easing.h"

using namespace engine;

namespace {

// Listed by hand, so a new curve is tested for its end values only once it is added here.
const Ease kAll[] = {Ease::Linear,   Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                     Ease::InOutCubic, Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InSine, Ease::OutSine,
                     Ease::InOutSine, Ease::InBack,  Ease::OutBack,   Ease::InOutBack};

}  // namespace

TEST(TweenEasing, EveryCurveStartsAndEndsExactlyAndClampsOutside) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(Evaluate(ease, 0.0), 0.0);
    EXPECT_EQ(Evaluate(ease, 1.0), 1.0);
    EXPECT_EQ(Evaluate(ease, -0.5), 0.0);
    EXPECT_EQ(Evaluate(ease, 1.5), 1.0);
    // Comparisons with NaN are false, so an ordinary clamp would let it through; it has to count
    // as the start.
    EXPECT_EQ(Evaluate(ease, std::nan("")), 0.0);
  }
}

TEST(TweenEasing, KnownPointsOfTheCurves) {
  const double r = std::numbers::sqrt2 / 2.0;
  struct Case {
    Ease ease;
    double t;
    double expected;
  };
  // The in-out curves join two halves: quad gives 2 * 0.25² = 0.125 and, mirrored, 1 - 0.125 =
  // 0.875.
  const Case cases[] = {
      {Ease::Linear, 0.3, 0.3},         {Ease::InQuad, 0.5, 0.25},        {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},   {Ease::InOutQuad, 0.75, 0.875},   {Ease::InSine, 0.5, 1.0 - r},
      {Ease::OutSine, 0.5, r},          {Ease::InOutSine, 0.5, 0.5},      {Ease::InOutQuart, 0.25, 0.03125},
      {Ease::InOutQuart, 0.75, 0.96875}, {Ease::OutBack, 0.5, 1.0876975}, {Ease::InOutCubic, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6);
  }
}

TEST(TweenEasing, OutBackOvershootsThenSettles) {
  double peak = 0;
  for (int i = 1; i < 100; ++i) peak = std::max(peak, easing::OutBack(i / 100.0));
  EXPECT_GT(peak, 1.09);
  EXPECT_LT(peak, 1.11);  // about 10 % with the standard overshoot
  // At the halfway point a strength of 3 gives 1 - 4 * 0.125 + 3 * 0.25 = 1.25, against about
  // 1.088 by default.
  EXPECT_GT(easing::OutBack(0.5, 3.0), easing::OutBack(0.5)) << "a larger overshoot goes further";
}

TEST(TweenEasing, DefaultEaseIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }
