// A best solution as the panel's pictures.
#include <gtest/gtest.h>

#include "screens/BestMovesPictures.h"

namespace {

TEST(BestMovesPictures, EachActionIsItsEquipmentAndDirectionAndWhatDoesNotFitIsCounted) {
  struct Case {
    const char* detail;
    int capacity;
    const char* pictures;
  };
  const Case cases[] = {
      {"1R,2U,5L,3D", 0, "<sprite=113><sprite=120><sprite=152><sprite=131>"},
      {"", 0, ""},
      // Codes that are no actions are left out rather than drawn wrong.
      {"1R,9U,2X,,4Left,4L", 0, "<sprite=113><sprite=142>"},
      {"1R,1R,1R", 3, "<sprite=113><sprite=113><sprite=113>"},
      // One too many: the last two places show how many are left out.
      {"1R,1R,1R,1L", 3, "<sprite=113>+3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    EXPECT_EQ(BestMovesPictures::FromActionsDetail(c.detail, c.capacity), c.pictures);
  }
  EXPECT_EQ(BestMovesPictures::ActionCount("1R,2U,x"), 2u);
}

}  // namespace
