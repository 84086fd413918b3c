/*
 * Checks the small conversions that the recorded actions and equipment rely on: directions to
 * vectors and letters, equipment to digits, and platform flags. The tests go both ways through
 * each pair of functions, so a change to one side alone shows up. Values outside the enums have to
 * give zero or an empty result.
 */
#include <gtest/gtest.h>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "core/Platform.h"

TEST(CoreTypes, DirectionVectorsAndLettersRoundTrip) {
  struct Case { Direction d; engine::Vec2 v; char letter; };
  const Case cases[] = {{Direction::Up, {0, 1}, 'U'}, {Direction::Down, {0, -1}, 'D'},
                        {Direction::Left, {-1, 0}, 'L'}, {Direction::Right, {1, 0}, 'R'}};
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertDirectionEnumToVector2(c.d), c.v);
    EXPECT_EQ(DirectionLetter(c.d), c.letter);
    EXPECT_EQ(DirectionFromLetter(c.letter), c.d);
  }
  EXPECT_EQ(ConvertDirectionEnumToVector2(static_cast<Direction>(7)), (engine::Vec2{0, 0}));
  EXPECT_EQ(DirectionLetter(static_cast<Direction>(-1)), 0);
  // Letters are matched by case, so a lowercase 'u' is no direction.
  EXPECT_FALSE(DirectionFromLetter('u').has_value());
}

TEST(CoreTypes, EquipDigitsAreValuePlusOne) {
  for (int v = 0; v < kEquipTypeCount; ++v) {
    auto e = static_cast<EquipType>(v);
    // The value 0 becomes '1' and the value 4 becomes '5', which leaves '0' and '6' as the nearest
    // digits to refuse.
    EXPECT_EQ(EquipDigit(e), '1' + v);
    EXPECT_EQ(EquipFromDigit(static_cast<char>('1' + v)), e);
  }
  EXPECT_EQ(EquipDigit(static_cast<EquipType>(5)), 0);
  EXPECT_FALSE(EquipFromDigit('0').has_value());
  EXPECT_FALSE(EquipFromDigit('6').has_value());
}

TEST(CoreTypes, PlatformFlags) {
  EXPECT_TRUE(HasFlag(Platform::SWITCH, Platform::SWITCH));
  EXPECT_FALSE(HasFlag(Platform::STANDALONE, Platform::SWITCH));
}
