// Actions per second of the turn loop in instant mode, on a 12 by 12 room with monsters, blocks and a door.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "AllocationCounter.h"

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

// Heap allocations per action in steady play: the same random play, counted over 1,000 actions after
// 2,000 of warm-up (pools and buffers reach their sizes). BENCH_ALLOC_TRACE=N prints the call stacks
// of the first N allocations counted.
void BM_DungeonAllocations(benchmark::State& state) {
  HeadlessSession session;
  if (!session.LoadLevelText(kRoom, "bench-room")) {
    state.SkipWithError("the benchmark room did not load");
    return;
  }
  std::mt19937 rng(7);
  auto act = [&] {
    if (session.Result() != LevelResult::Playing || rng() % 8 == 0) {
      session.InputUndo();
    } else {
      const auto equip = static_cast<EquipType>(rng() % kEquipTypeCount);
      if (session.hero()->currentEquip != equip) session.SwitchEquip(equip);
      session.InputDirection(static_cast<Direction>(rng() % 4));
    }
  };
  constexpr int kWarmUp = 2000;
  constexpr int kCounted = 1000;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWarmUp; ++i) act();
    const char* trace = std::getenv("BENCH_ALLOC_TRACE");
    if (trace) bench::TraceAllocations(std::atoi(trace));
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCounted; ++i) act();
    allocations += bench::AllocationCount() - before;
    bench::StopTracing();
  }
  state.counters["actions"] = kCounted;
  state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["allocs_per_action"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / kCounted;
}
BENCHMARK(BM_DungeonAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
