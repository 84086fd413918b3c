// Actions per second of the turn loop in instant mode, on a 12 by 12 room with monsters, blocks and a door.
#include <benchmark/benchmark.h>

#include <random>

#include "dungeon/Player.h"
#include "play/HeadlessSession.h"

namespace {

constexpr const char* kRoom =
    "name: bench-room\n"
    "grid:\n"
    "##############\n"
    "#@s..........#\n"
    "#g.B.....m...#\n"
    "#......B.....#\n"
    "#.m..........#\n"
    "#.....B...m..#\n"
    "#............#\n"
    "#...B....B...#\n"
    "#..m.........#\n"
    "#.......m....#\n"
    "#.B..........#\n"
    "#.........B..#\n"
    "#..........DG#\n"
    "##############\n";

// Random directions with random carried equipment, and an undo now and then (always after a win or a
// death). Items are all inputs; "directions" counts the direction actions alone.
void BM_DungeonActions(benchmark::State& state) {
  HeadlessSession session;
  if (!session.LoadLevelText(kRoom, "bench-room")) {
    state.SkipWithError("the benchmark room did not load");
    return;
  }
  std::mt19937 rng(7);
  std::int64_t directions = 0;
  for (auto _ : state) {
    const bool undo = session.Result() != LevelResult::Playing || rng() % 8 == 0;
    if (undo) {
      session.InputUndo();
    } else {
      const auto equip = static_cast<EquipType>(rng() % kEquipTypeCount);
      if (session.hero()->currentEquip != equip) session.SwitchEquip(equip);
      session.InputDirection(static_cast<Direction>(rng() % 4));
      ++directions;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["directions"] = benchmark::Counter(static_cast<double>(directions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DungeonActions)->Unit(benchmark::kMicrosecond);

}  // namespace
