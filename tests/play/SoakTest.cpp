// Long random play over the fixtures: after every turn each participant holds count + 1 snapshots and
// the record is twice the count; undoing everything brings back the level's start.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "PlayFixture.h"
#include "core/InputButtonName.h"
#include "dungeon/Player.h"
#include "play/GameManager.h"

namespace {

// A budget for all the levels together, not for each one.
constexpr int kInputs = 10000;

TEST(Soak, RandomInputsKeepTheHistoryWhole) {
  const char* levels[] = {"play_mixed", "play_room", "play_door", "play_two_doors", "play_strike", "play_trap"};
  // Rounded up so that the levels can use the whole budget: 10000 / 6 + 1 = 1667, and six times
  // that is 10002. The second loop condition cuts the last level to 1665, which makes the final
  // total exact.
  const int perLevel = kInputs / static_cast<int>(std::size(levels)) + 1;
  // The fixed seed repeats the same generator sequence on each run, so a failure at a given input
  // number can be reached again.
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> roll(0.0, 1.0);
  int played = 0;
  for (const char* name : levels) {
    SCOPED_TRACE(name);
    auto s = OpenLevel(name);
    ASSERT_TRUE(s->hero());
    const std::string start = Joined(s->DrawGrid());
    const int startMonsters = s->gameManager().MonsterCounts();
    for (int i = 0; i < perLevel && played < kInputs; ++i, ++played) {
      const double r = roll(rng);
      bool rested = true;
      // Once the level is won or lost, only undo is tried, which brings play back. Otherwise about
      // 65% of inputs are directions, 20% are equipment switches split evenly, and 15% are undos.
      if (s->Result() != LevelResult::Playing || r >= 0.85) {
        rested = s->InputUndo();
      } else if (r < 0.65) {
        const auto equip = static_cast<EquipType>(rng() % kEquipTypeCount);
        if (s->hero()->currentEquip != equip) s->SwitchEquip(equip);  // refused unless carried
        rested = s->InputDirection(static_cast<Direction>(rng() % 4));
      } else {
        rested = s->InputAction(r < 0.75 ? InputButtonName::SwitchNext : InputButtonName::SwitchPrevious);
      }
      ASSERT_TRUE(rested) << "input " << played << " after " << s->history().actionRecorder;
      ASSERT_TRUE(HistoryInvariantHolds(*s)) << "input " << played << " after " << s->history().actionRecorder;
    }
    while (s->history().actionCounts > 0) ASSERT_TRUE(s->InputUndo());
    EXPECT_EQ(Joined(s->DrawGrid()), start);
    EXPECT_EQ(s->gameManager().MonsterCounts(), startMonsters);
    EXPECT_EQ(s->history().actionRecorder, "");
    for (const HistoryParticipant* p : s->Participants()) {
      EXPECT_EQ(p->SnapshotCount(), 1u);
      EXPECT_TRUE(p->MatchesLastSnapshot());
    }
  }
  EXPECT_EQ(played, kInputs);
}

}  // namespace
