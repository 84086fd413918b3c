/*
 * Checks the arithmetic behind the settings through plain function calls, with no engine or
 * screen. The volume walks feed each result into the next press, so they cover accumulated
 * rounding and the stop at both ends as well as single steps. The other tests compare separate
 * inputs with the number, index or label expected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/SettingRules.h"

namespace {

struct VolumeWalk {
  const char* name;
  float start;
  float input;
  std::vector<int> shownAfterEachStep;  // the number shown after each press
  int steps;                            // presses that change the value; the rest are silent
};

// A step is 0.099, so ten of them span the range. From 0.307 the values run 0.208, 0.109, 0.01 and
// then stay: three changes in five presses.
TEST(SettingRules, VolumeStepsWalkTheRangeAndStopAtItsEnds) {
  const VolumeWalk walks[] = {
      {"master at the top, up", 1.0f, 1.0f, {100, 100}, 0},
      {"master at the top, down", 1.0f, -1.0f, {90, 80}, 2},
      {"music from its default, down", 0.307f, -1.0f, {20, 10, 0, 0, 0}, 3},
      {"effects from its default, up", 0.406f, 1.0f, {50, 60, 70, 80, 90, 100, 100}, 6},
      {"the bottom, up to the top", 0.01f, 1.0f, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}, 10},
      {"down counts a zero axis as previous", 0.5f, 0.0f, {39}, 1},  // 0.401
  };
  for (const VolumeWalk& w : walks) {
    SCOPED_TRACE(w.name);
    float v = w.start;
    int changes = 0;
    for (std::size_t i = 0; i < w.shownAfterEachStep.size(); ++i) {
      const float next = SettingRules::StepVolume(v, w.input);
      // A press at an end must give a value that VolumeChanged takes as the same, or it would
      // count as a change.
      if (SettingRules::VolumeChanged(v, next)) ++changes;
      v = next;
      EXPECT_GE(v, SettingRules::kMinVolume);
      EXPECT_LE(v, SettingRules::kMaxVolume);
      EXPECT_EQ(SettingRules::GetConvertedVolumeNumber(v), w.shownAfterEachStep[i]) << "after press " << i + 1;
    }
    EXPECT_EQ(changes, w.steps);
  }
  // One step down from the top is 0.901, not a rounding of it.
  EXPECT_FLOAT_EQ(SettingRules::StepVolume(1.0f, -1.0f), 0.901f);
  // 0.05 - 0.099 is negative, so the result is the lowest volume itself and can be compared
  // exactly.
  EXPECT_EQ(SettingRules::StepVolume(0.05f, -1.0f), SettingRules::kMinVolume);
}

TEST(SettingRules, ShownVolumeNumbers) {
  const std::pair<float, int> cases[] = {{1.0f, 100}, {0.307f, 30}, {0.406f, 40}, {0.01f, 0},
                                         {0.5f, 49},  {0.901f, 90}, {0.0595f, 5}};
  for (const auto& [value, shown] : cases) EXPECT_EQ(SettingRules::GetConvertedVolumeNumber(value), shown) << value;
}

TEST(SettingRules, ScreenSettingStepsWithoutWrapping) {
  struct Case {
    int index;
    bool toNext;
    int expected;
  };
  const Case cases[] = {{4, true, 4}, {4, false, 3}, {0, false, 0}, {0, true, 1}, {2, true, 3}, {3, true, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(SettingRules::StepScreenSetting(c.index, c.toNext), c.expected) << c.index << (c.toNext ? " next" : " previous");
  }
  EXPECT_EQ(SettingRules::ScreenSettingText(0), "X1");
  EXPECT_EQ(SettingRules::ScreenSettingText(3), "X4");
  EXPECT_EQ(SettingRules::ScreenSettingText(4), "") << "full screen shows its translated label";
}

}  // namespace
