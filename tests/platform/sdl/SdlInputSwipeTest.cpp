/*
 * Checks SwipeRecognizer in two ways: the classification of a single movement, then the tracking
 * of live touches by finger number. The first table sends a screen delta and a duration through
 * Classify with limits of 20 pixels and 0.5 seconds. The second test walks fingers through Down,
 * Move, Up and Cancel, where the answer depends on earlier calls for the same finger. Screen y
 * grows downward but up is reported as (0,1), so the vertical sign turns over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sdl/SwipeRecognizer.h"

using engine::Vec2;
using sdl::SwipeRecognizer;
using sdl::SwipeSettings;

namespace {

// The casts drop fractions, so the text is exact only for whole directions such as (0,1); an empty
// optional becomes none.
std::string Show(std::optional<Vec2> v) {
  return v ? "(" + std::to_string(static_cast<int>(v->x)) + "," + std::to_string(static_cast<int>(v->y)) + ")" : "none";
}

}  // namespace

TEST(SdlInputSwipe, ClassifiesMovementsIntoTheFourExactDirections) {
  const SwipeSettings s{20.0f, 0.5};
  struct Case {
    const char* what;
    Vec2 delta;  // screen pixels, y down
    double seconds;
    const char* expected;
  };
  const Case cases[] = {
      {"finger up the screen is up", {0, -30}, 0.1, "(0,1)"},
      {"finger down the screen is down", {0, 30}, 0.1, "(0,-1)"},
      {"left", {-30, 0}, 0.1, "(-1,0)"},
      {"right", {30, 0}, 0.1, "(1,0)"},
      {"a slanted swipe snaps to its larger axis", {25, -12}, 0.1, "(1,0)"},
      {"steeper than 45 degrees snaps to y", {-12, 25}, 0.1, "(0,-1)"},
      {"exactly at the distance counts", {0, -20}, 0.1, "(0,1)"},
      {"just short of it is a tap", {0, -19.9f}, 0.1, "none"},
      {"the length counts, not the larger part alone", {15, 14}, 0.1, "(1,0)"},
      {"an exact diagonal has no axis", {30, -30}, 0.1, "none"},
      {"a tap", {1, 2}, 0.05, "none"},
      {"at the time limit still counts", {30, 0}, 0.5, "(1,0)"},
      {"slower than the limit is a drag", {30, 0}, 0.51, "none"},
  };
  // The row {15, 14} is a close one: its length is the root of 421, about 20.5, so it passes 20
  // although neither part does.
  for (const Case& c : cases) {
    EXPECT_EQ(Show(SwipeRecognizer::Classify(c.delta, c.seconds, s)), c.expected) << c.what;
  }
}

TEST(SdlInputSwipe, ReportsOncePerTouchAndTracksFingersApart) {
  SwipeRecognizer r(SwipeSettings{20.0f, 0.5});
  r.Down(0, {100, 100}, 1.0);
  r.Down(1, {50, 50}, 1.0);
  EXPECT_EQ(Show(r.Move(0, {100, 90}, 1.05)), "none") << "10 pixels so far";
  EXPECT_EQ(Show(r.Move(0, {100, 75}, 1.1)), "(0,1)") << "passing the distance reports at once";
  EXPECT_EQ(Show(r.Move(0, {140, 75}, 1.2)), "none") << "one swipe per touch";
  EXPECT_EQ(Show(r.Up(0, {200, 75}, 1.3)), "none");
  EXPECT_EQ(Show(r.Up(1, {20, 50}, 1.2)), "(-1,0)") << "the other finger, judged on lifting";
  EXPECT_EQ(Show(r.Move(0, {0, 0}, 1.4)), "none") << "a lifted finger is forgotten";

  // A finger put down again starts from its new place and time.
  r.Down(0, {100, 100}, 5.0);
  EXPECT_EQ(Show(r.Up(0, {100, 130}, 5.2)), "(0,-1)");
  r.Down(2, {0, 0}, 6.0);
  r.Cancel(2);
  EXPECT_EQ(Show(r.Up(2, {0, 100}, 6.1)), "none") << "a canceled touch reports nothing";
}
