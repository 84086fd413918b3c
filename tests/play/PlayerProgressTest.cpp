#include "play/PlayerProgress.h"

#include <gtest/gtest.h>

#include "levelmap/Level.h"

namespace {

Level Slot(int originalIndex, LevelType type, int standard, bool occupy = true) {
  Level l;
  l.occupy = occupy;
  l.originalIndex = originalIndex;
  l.type = type;
  l.standardActions = standard;
  return l;
}

// Four levels and an empty slot that still carries an index of its own.
std::vector<Level> Catalogue() {
  return {Slot(0, LevelType::Normal, 5), Slot(1, LevelType::Normal, 7), Slot(2, LevelType::Secret, 9),
          Slot(3, LevelType::Final, 12), Slot(4, LevelType::Normal, 3, false)};
}

}  // namespace

TEST(PlayerProgress, LoadShowsEveryUnlockedLevelAndReadsShortArraysAsFalse) {
  PlayerProgress p;
  p.Load({true, false, false}, {true, true, false, true}, {}, {false, true}, {4});
  EXPECT_TRUE(p.IsShown(1));   // unlocked, saved as hidden by an old version
  EXPECT_FALSE(p.IsShown(2));  // neither
  EXPECT_FALSE(p.IsShown(3));  // beyond the shown array: nothing to mend, read as hidden
  EXPECT_TRUE(p.HasCrown(1));
  EXPECT_FALSE(p.IsCleared(0));
  EXPECT_EQ(p.BestActions(0), 4);
  for (int outside : {-1, 5, 1000}) {
    EXPECT_FALSE(p.IsUnlocked(outside)) << outside;
    EXPECT_EQ(p.BestActions(outside), 0) << outside;
  }
}

TEST(PlayerProgress, AFirstClearCountsByTypeOnce) {
  struct Case {
    int originalIndex;
    LevelType type;
    int general, secret;
    bool last;
  };
  for (const Case& c : {Case{0, LevelType::Normal, 1, 0, false}, Case{2, LevelType::Secret, 0, 1, false},
                        Case{3, LevelType::Final, 1, 0, true}}) {
    SCOPED_TRACE(c.originalIndex);
    PlayerProgress p;
    p.Load(std::vector<bool>(4), std::vector<bool>(4), std::vector<bool>(4), std::vector<bool>(4), std::vector<int>(4));
    EXPECT_TRUE(p.MarkCleared(c.originalIndex, c.type));
    EXPECT_FALSE(p.MarkCleared(c.originalIndex, c.type));
    EXPECT_TRUE(p.IsCleared(c.originalIndex));
    EXPECT_EQ(p.clearCounts, 1);
    EXPECT_EQ(p.generalClearCounts, c.general);
    EXPECT_EQ(p.secretClearCounts, c.secret);
    EXPECT_EQ(p.wasClearedLastLevel, c.last);
    EXPECT_TRUE(p.MarkCrown(c.originalIndex));
    EXPECT_FALSE(p.MarkCrown(c.originalIndex));
    EXPECT_EQ(p.crownCounts, 1);
  }
}

TEST(PlayerProgress, RecountMatchesTheFlagsAndComparesBestWithStandard) {
  PlayerProgress p;
  // Cleared: 0 (best 4 < 5), 1 (best 9 > 7), 3 (best 12 = 12); the empty slot 4 holds stale flags.
  p.Load({true, true, true, true, true}, {true, true, false, true, true}, {true, true, false, true, true},
         {true, false, false, true, true}, {4, 9, 0, 12, 1});
  p.Recount(Catalogue());
  EXPECT_EQ(p.clearCounts, 4);  // the flags as saved, as the map shows them
  EXPECT_EQ(p.crownCounts, 3);
  EXPECT_EQ(p.generalClearCounts, 3);  // the stale slot does not count by type
  EXPECT_EQ(p.secretClearCounts, 0);
  EXPECT_TRUE(p.wasClearedLastLevel);
  EXPECT_TRUE(p.hasDiscoverSecretLevel);  // "2" is shown
  EXPECT_EQ(p.actionsLessThanStandardCounts, 1);
  EXPECT_EQ(p.actionsMoreThanStandardCounts, 1);
  EXPECT_EQ(p.actionsEqualToStandardCounts, 1);
  EXPECT_EQ(p.totalScoreRelativeToStandard, -1 + 2 + 0);

  // A new best below the standard moves a level from "more" to "less".
  p.SetBestActions(1, 6);
  p.CompareWithStandard(Catalogue());
  EXPECT_EQ(p.actionsLessThanStandardCounts, 2);
  EXPECT_EQ(p.actionsMoreThanStandardCounts, 0);
  EXPECT_EQ(p.totalScoreRelativeToStandard, -1 - 1 + 0);
}
