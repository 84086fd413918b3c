#include "platform/engine/NameEquals.h"

#include <gtest/gtest.h>

#include <string>

using engine::NameEquals;

// The word loads cover a name in pieces chosen by its length; a difference at any byte of any length
// must still be seen, and names of different lengths never match.
TEST(NameEquals, AgreesWithPlainComparisonAtEveryLengthAndPosition) {
  for (std::size_t n = 0; n <= 40; ++n) {
    std::string a;
    for (std::size_t i = 0; i < n; ++i) a += static_cast<char>('a' + i % 26);
    const std::string same = a;  // another buffer with the same bytes
    EXPECT_TRUE(NameEquals(a, same)) << "length " << n;
    for (std::size_t i = 0; i < n; ++i) {
      std::string b = a;
      b[i] = static_cast<char>(b[i] ^ 0x20);
      EXPECT_FALSE(NameEquals(a, b)) << "length " << n << ", byte " << i;
    }
    EXPECT_FALSE(NameEquals(a, a + "x")) << "length " << n;
    if (n > 0) {
      EXPECT_FALSE(NameEquals(a, a.substr(0, n - 1))) << "length " << n;
    }
  }
  // The game's own names that share length and ends.
  EXPECT_FALSE(NameEquals("FaceX", "FaceY"));
  EXPECT_FALSE(NameEquals("SwitchNext", "StopReplay"));
  EXPECT_FALSE(NameEquals("Select Sword", "Select Glove"));
  EXPECT_TRUE(NameEquals("Mouse ScrollWheel", std::string("Mouse ScrollWheel")));
}
