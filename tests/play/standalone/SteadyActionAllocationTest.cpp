// Steady play allocates nothing: a 12 by 12 room built by the level loader and played through the real
// turn loop in instant mode, counted over 1,000 actions after a warm-up. Global operator new is counted,
// hence a binary of its own.
#include <gtest/gtest.h>

#include <random>

#include "HeapCounter.h"
#include "dungeon/Player.h"
#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"

namespace {

// Every kind of piece the rules move or change, and a goal behind walls and a door, so random play never
// ends the level: blocks, chairs, small and large monsters, a pair of stairs and the four pickups.
constexpr const char* kRoom =
    "name: steady-room\n"
    "grid:\n"
    "##############\n"
    "#@..w....#...#\n"
    "#..B...m.....#\n"
    "#.m....S..B..#\n"
    "#....h.......#\n"
    "#.B...LL..m..#\n"
    "#.....LL.....#\n"
    "#..a.....B...#\n"
    "#.m...g....S.#\n"
    "#......B.....#\n"
    "#.s..h....m..#\n"
    "#.........####\n"
    "#..B......#DG#\n"
    "##############\n";

constexpr int kWarmUpActions = 3000;
constexpr int kCountedActions = 1000;

class SteadyPlay {
 public:
  SteadyPlay() : rng_(11) {}
  bool Load() { return session_.LoadLevelText(kRoom, "steady-room"); }
  HeadlessSession& session() { return session_; }

  // A direction with the equipment taken at random (the rules refuse what the hero does not carry).
  bool Move() {
    const auto equip = static_cast<EquipType>(rng_() % kEquipTypeCount);
    if (session_.hero()->currentEquip != equip) session_.SwitchEquip(equip);
    return session_.InputDirection(static_cast<Direction>(rng_() % 4));
  }
  bool MoveOrUndo() {
    if (session_.history().actionCounts > 0 && rng_() % 6 == 0) return session_.InputUndo();
    return Move();
  }
  // Back to the level's start, keeping every buffer the warm-up grew.
  bool UndoAll() {
    while (session_.history().actionCounts > 0) {
      if (!session_.InputUndo()) return false;
    }
    return true;
  }

 private:
  HeadlessSession session_;
  std::mt19937 rng_;
};

TEST(SteadyActions, ThousandMovesAfterWarmUpAllocateNothing) {
  SteadyPlay play;
  {
    alloc_count::Counting building;
    ASSERT_TRUE(play.Load()) << ::testing::PrintToString(play.session().errors());
    ASSERT_GT(building.count(), 0) << "the counter sees the level being built";
  }
  for (int i = 0; i < kWarmUpActions; ++i) ASSERT_TRUE(play.MoveOrUndo()) << "warm-up action " << i;
  // Undone to the start, so the counted attempt stays within the snapshots each participant reserves.
  ASSERT_TRUE(play.UndoAll());

  long allocations = 0;
  int played = 0;
  {
    alloc_count::Counting steady;
    while (played < kCountedActions && play.Move()) ++played;
    allocations = steady.count();
  }
  ASSERT_EQ(played, kCountedActions) << "a turn did not end";
  EXPECT_EQ(allocations, 0) << "heap allocations over " << kCountedActions << " steady actions";
  EXPECT_EQ(play.session().Result(), LevelResult::Playing);
  // The moves really acted: most changed the world and were counted.
  EXPECT_GT(play.session().history().actionCounts, kCountedActions / 2);
}

}  // namespace
