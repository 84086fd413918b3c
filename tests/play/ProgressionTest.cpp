// The win's bookkeeping on the catalogue fixture: scores, flags, totals, levels revealed and unlocked.
// Wins are scored from a history set by hand; the played path is covered in SaveMomentsTest.
#include <gtest/gtest.h>

#include <algorithm>

#include "MainSceneFixture.h"

namespace {

// Each test gets a new scene, while wins inside one test share it, so totals, flags and saved
// arrays build up from one Win to the next.
class Progression : public ::testing::Test {
 protected:
  // Scores a win of n actions ("1R" each) on the named level, as the goal would.
  void Win(const std::string& name, int n) {
    GameManager& gm = *s.gm;
    gm.SetCurrentLevel(s.IndexOf(name));
    gm.UpdateLevelInfo();
    gm.TakeLevelInfoUpdate();  // the map consumed the last one
    // Count and record are set together so that they agree: 12 actions make a record of 24
    // characters. The count decides the score, the record becomes the stored solution.
    s.history->actionCounts = n;
    s.history->actionRecorder.clear();
    for (int i = 0; i < n; ++i) s.history->actionRecorder += "1R";
    gm.DoWhenPlayerOnGoal();
  }
  bool Saved(const char* key, int originalIndex) {
    // Saved arrays are indexed by a level's original index, which can differ from its record
    // index: "S1" is record 3 but entry 2. An array that is too short throws from at() instead of
    // reading as false.
    return SaveDataManager::HasStore() && s.saveStore->GetBoolArray(key).at(originalIndex);
  }
  Level& L(const std::string& name) { return s.Record(s.IndexOf(name)); }

  MainSceneFixture s;
};

// The rows are successive wins in one scene, so their order matters. Against the standard of 10, a
// best of 12 gives +2 and no crown, 10 brings the total to 0 with a crown, 14 leaves the best at
// 10 and changes nothing, and 8 gives -2. The level moves between the more, equal and less counts
// and is never in two of them.
TEST_F(Progression, ScoresAcrossRepeatedWinsOfOneLevel) {
  struct Row {
    int n;
    int best;
    bool crown;
    int more, equal, less, total;
    bool changed, firstClear, firstCrown, achievement8;
  };
  // Level "1" has a standard of 10.
  const Row rows[] = {
      {12, 12, false, 1, 0, 0, 2, true, true, false, false},
      {10, 10, true, 0, 1, 0, 0, true, false, true, false},
      {14, 10, true, 0, 1, 0, 0, false, false, false, false},
      {8, 8, true, 0, 0, 1, -2, true, false, false, true},
  };
  GameManager& gm = *s.gm;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.n);
    // Emptied before each win, so the count of "achievement_8" below belongs to this row alone.
    s.achievements.clear();
    Win("1", r.n);
    EXPECT_EQ(gm.PlayerBestActionCounts(), r.best);
    EXPECT_EQ(gm.Progress().playerLevelBestActionsData[0], r.best);
    EXPECT_EQ(SaveDataManager::LoadPlayerBestActionCounts(0), r.best);
    EXPECT_EQ(L("1").hasGetClear, true);
    EXPECT_EQ(L("1").hasGetCrown, r.crown);
    EXPECT_EQ(gm.Progress().clearCounts, 1);
    EXPECT_EQ(gm.Progress().crownCounts, r.crown ? 1 : 0);
    EXPECT_EQ(gm.Progress().actionsMoreThanStandardCounts, r.more);
    EXPECT_EQ(gm.Progress().actionsEqualToStandardCounts, r.equal);
    EXPECT_EQ(gm.Progress().actionsLessThanStandardCounts, r.less);
    EXPECT_EQ(gm.Progress().totalScoreRelativeToStandard, r.total);
    EXPECT_EQ(gm.WillUpdateLevelInfoWhenBackToLevelMap(), r.changed);
    EXPECT_EQ(gm.IsFirstClear(), r.firstClear);
    EXPECT_EQ(gm.IsFirstGetCrown(), r.firstCrown);
    EXPECT_EQ(std::count(s.achievements.begin(), s.achievements.end(), "achievement_8"), r.achievement8 ? 1 : 0);
    EXPECT_EQ(s.events.back(), "State/GoLevelClearedTween");
  }
}

TEST_F(Progression, AnEqualCountReplacesTheStoredSolution) {
  Win("1", 2);
  // The action count is still 2 from the first win, so this second win ties with the best. Only
  // the text can differ, which shows that a tie overwrites the stored solution as well as a better
  // result does.
  s.history->actionRecorder = "2U3L";
  s.gm->TakeLevelInfoUpdate();
  s.gm->DoWhenPlayerOnGoal();
  EXPECT_EQ(s.gm->PlayerBestActionsDetail(), "2U,3L");
  EXPECT_EQ(SaveDataManager::LoadPlayerBestActionsDetail(0), "2U,3L");
}

// The record is cut into pairs of characters and a comma goes between pairs: "1R2U3L" becomes
// "1R,2U,3L". One action gets no comma, and an empty record stays empty.
TEST(ActionsDetail, HasACommaBetweenActionsOnly) {
  const std::pair<const char*, const char*> cases[] = {{"", ""}, {"1R", "1R"}, {"1R2U", "1R,2U"}, {"1R2U3L", "1R,2U,3L"}};
  for (const auto& [record, detail] : cases) EXPECT_EQ(GameManager::ActionsDetailFromRecord(record), detail) << record;
}

TEST(SecretMilestones, NameTheSecretLevelForACrownTotal) {
  // A total between two milestones names the last one reached, and totals under 10 name none. The
  // steps are uneven: 10, 15 and 20 are five apart, yet 110 and 119 both give "S12", and 125 and
  // 130 are five apart again. One division cannot replace the lookup.
  const std::pair<int, const char*> cases[] = {{0, ""},     {9, ""},      {10, "S1"},   {14, "S1"},  {15, "S2"},
                                               {19, "S2"},  {20, "S3"},   {59, "S6"},   {110, "S12"}, {119, "S12"},
                                               {124, "S13"}, {125, "S14"}, {129, "S14"}, {130, "S15"}, {150, "S15"}};
  for (const auto& [crowns, name] : cases) EXPECT_EQ(PlayerProgress::SecretLevelNameForCrowns(crowns), name) << crowns;
}

// Unlocking depends on the first clear, not on an improved result. The second win lowers the best
// from 12 to 10 and earns the crown, yet record 6, locked again by hand, stays locked.
TEST_F(Progression, FirstWinUnlocksNeighboursOnce) {
  Win("1", 12);
  EXPECT_TRUE(s.Record(1).isUnlock);
  EXPECT_TRUE(s.Record(6).isUnlock);
  EXPECT_TRUE(Saved("PlayerLevelUnlockData", 1));
  // Record 6 is entry 4 in the saved arrays, which go by original index.
  EXPECT_TRUE(Saved("PlayerLevelUnlockData", 4));
  // A later win is no first win: nothing is unlocked again.
  s.Record(6).isUnlock = false;
  Win("1", 10);
  EXPECT_FALSE(s.Record(6).isUnlock);
}

// The branch needs two crowns, and the crown of the current win is one of them: 1 before plus a
// win in 10 makes 2 and unlocks, while 1 before plus a win in 12 stays at 1. The crown must
// therefore be counted before the branch is judged. The level is revealed in every case, and both
// flags reach the save store.
TEST(SecretBranch, UnlocksTheSecretLevelOnlyWithEnoughCrowns) {
  struct Case {
    int crownsBefore;
    int n;  // the standard is 10: 10 earns a crown
    bool unlocked;
  };
  for (const Case& c : {Case{0, 12, false}, Case{1, 12, false}, Case{1, 10, true}}) {
    SCOPED_TRACE(testing::Message() << c.crownsBefore << " crowns, " << c.n << " actions");
    MainSceneFixture fresh;
    GameManager& gm = *fresh.gm;
    // Only the total is preset and no level carries a crown flag, so a win within the standard
    // still counts as a new crown.
    gm.ProgressForSetUp().crownCounts = c.crownsBefore;
    gm.SetCurrentLevel(0);
    gm.UpdateLevelInfo();
    fresh.history->actionCounts = c.n;
    // Two characters per action keep the length in step with the count; which actions they name
    // does not matter to this test.
    fresh.history->actionRecorder = std::string(2 * c.n, 'R');
    gm.DoWhenPlayerOnGoal();
    const Level& secret = fresh.Record(3);
    EXPECT_TRUE(secret.isShow);
    EXPECT_EQ(secret.isUnlock, c.unlocked);
    EXPECT_TRUE(fresh.saveStore->GetBoolArray("PlayerLevelShowData").at(2));
    EXPECT_EQ(fresh.saveStore->GetBoolArray("PlayerLevelUnlockData").at(2), c.unlocked);
  }
}

TEST_F(Progression, BranchIntoAZoneRevealsItDepthFirst) {
  Win("2", 4);
  // The list holds the zone in the order it was visited and leaves out the branch target, record
  // 9. The comparison is ordered, so a walk that reached the same levels in another order would
  // fail.
  EXPECT_EQ(s.levelMap->currentLevelBranchSameZoneLevelIndexList, (std::vector<int>{10, 16, 15}));
  for (int i : {9, 10, 15, 16}) EXPECT_TRUE(s.Record(i).isShow) << i;
  // Its one required level, "2", has just been won.
  EXPECT_TRUE(s.Record(9).isUnlock);
  // Being shown and being unlocked are separate states: the whole zone is revealed, but only the
  // branch target opens.
  EXPECT_FALSE(s.Record(10).isUnlock);
  EXPECT_TRUE(Saved("PlayerLevelShowData", 10));
  EXPECT_EQ(s.levelMap->unlockLevelMapLine, 2);
}

// The first of the two wins already reveals the target, and the second unlocks it. The order of
// the wins therefore decides which checks can stand between them.
TEST_F(Progression, ATargetOfTwoBranchesUnlocksWhenBothAreWon) {
  Win("3", 4);
  EXPECT_TRUE(s.Record(17).isShow);
  EXPECT_FALSE(s.Record(17).isUnlock);
  // A branch target without neighbours has no zone to reveal.
  EXPECT_TRUE(s.levelMap->currentLevelBranchSameZoneLevelIndexList.empty());
  Win("4", 4);
  EXPECT_TRUE(s.Record(17).isUnlock);
  EXPECT_TRUE(Saved("PlayerLevelUnlockData", 12));
}

// A final level counts as a general clear and also sets the last-level flag, while a secret level
// has its own count. After both wins the totals are 1 general, 1 secret and 2 in all.
TEST_F(Progression, SecretAndFinalLevelsUnlockNoNeighbours) {
  Win("135", 2);
  EXPECT_FALSE(s.Record(13).isUnlock);
  EXPECT_TRUE(s.gm->Progress().wasClearedLastLevel);
  EXPECT_EQ(s.gm->Progress().generalClearCounts, 1);
  Win("S1", 2);
  EXPECT_EQ(s.gm->Progress().secretClearCounts, 1);
  EXPECT_EQ(s.gm->Progress().generalClearCounts, 1);
  EXPECT_EQ(s.gm->Progress().clearCounts, 2);
}

// The milestone is looked up from the total after the win, and only the level it names can open.
// Going from 14 to 15 names "S2", so "S1" stays locked although it is visible and its own
// milestone lies behind. A milestone level that is still hidden is not unlocked.
TEST(CrownMilestones, UnlockAVisibleSecretLevel) {
  struct Case {
    int crownsBefore;
    bool s1Shown, s2Shown;
    bool s1Unlocked, s2Unlocked;
    bool changed;
  };
  const Case cases[] = {
      {8, true, true, false, false, true},    // the ninth crown: no milestone (the crown itself changed things)
      {9, true, false, true, false, true},    // the tenth: "S1"
      {9, false, false, false, false, true},  // "S1" not yet visible stays locked
      {14, true, true, false, true, true},    // the fifteenth looks for "S2"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crownsBefore);
    MainSceneFixture fresh;
    fresh.Record(3).isShow = c.s1Shown;
    fresh.Record(4).isShow = c.s2Shown;
    fresh.gm->ProgressForSetUp().crownCounts = c.crownsBefore;
    // Two actions on level "20" earn a crown in every case, which is what moves the total up by
    // exactly one.
    fresh.gm->SetCurrentLevel(fresh.IndexOf("20"));
    fresh.gm->UpdateLevelInfo();
    fresh.history->actionCounts = 2;
    fresh.history->actionRecorder = "1R1R";
    fresh.gm->DoWhenPlayerOnGoal();
    EXPECT_EQ(fresh.gm->Progress().crownCounts, c.crownsBefore + 1);
    EXPECT_EQ(fresh.Record(3).isUnlock, c.s1Unlocked);
    EXPECT_EQ(fresh.Record(4).isUnlock, c.s2Unlocked);
    EXPECT_EQ(fresh.gm->WillUpdateLevelInfoWhenBackToLevelMap(), c.changed);
  }
}

TEST(StartUpTotals, ComeFromTheSaveFile) {
  // Cleared: "1" (best 12, standard 10), "S1" (best 2, crowned), "135" (best 1, crowned). S1 shown.
  const std::string saved = R"({
    "PlayerLevelShowData": [true, true, true, false, false, false, false, false, true],
    "PlayerLevelClearData": [true, false, true, false, false, false, false, false, true],
    "PlayerLevelHasCrownData": [false, false, true, false, false, false, false, false, true],
    "PlayerBestActionCounts": [12, 0, 2, 0, 0, 0, 0, 0, 1]
  })";
  // The save text goes in at construction, so the totals come from the start-up path, with no win
  // played.
  MainSceneFixture t(saved);
  GameManager& gm = *t.gm;
  EXPECT_EQ(gm.Progress().clearCounts, 3);
  EXPECT_EQ(gm.Progress().crownCounts, 2);
  // "1" and the final level "135" make the two general clears; "S1" counts only as secret.
  EXPECT_EQ(gm.Progress().generalClearCounts, 2);
  EXPECT_EQ(gm.Progress().secretClearCounts, 1);
  EXPECT_TRUE(gm.Progress().wasClearedLastLevel);
  EXPECT_TRUE(gm.Progress().hasDiscoverSecretLevel);
  EXPECT_EQ(gm.Progress().actionsMoreThanStandardCounts, 1);
  EXPECT_EQ(gm.Progress().actionsEqualToStandardCounts, 1);
  EXPECT_EQ(gm.Progress().actionsLessThanStandardCounts, 1);
  // Level "1" adds 12 - 10 = 2, one crowned level ties and the other is a single action under its
  // standard. The zeros stored for levels not cleared are left out; otherwise they would count as
  // below standard.
  EXPECT_EQ(gm.Progress().totalScoreRelativeToStandard, 2 + 0 - 1);
  // The records carry the saved flags.
  EXPECT_TRUE(t.Record(0).hasGetClear);
  EXPECT_FALSE(t.Record(0).hasGetCrown);
  // Flags are matched by original index, so record 3 takes entry 2 of the saved array.
  EXPECT_TRUE(t.Record(3).isShow);
  EXPECT_FALSE(t.Record(9).isShow);
  EXPECT_EQ(t.levelMap->unlockLevelMapLine, 2);  // "135" at slot 12 is the last shown
}

}  // namespace
