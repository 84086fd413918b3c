// Query costs in a 15 by 15 room holding 100 boxes: the 56 walls of its rim and 44 objects inside.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"

namespace {

using engine::Vec2;

constexpr int kRoomSize = 15;
constexpr int kMask = engine::LayerMaskOf(engine::Layers::Default);
// With four entries, i++ & 3 in the loops below steps through the directions in turn and wraps
// without a branch.
const Vec2 kDirections[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

struct Room {
  engine::Engine e;
  Room() {
    engine::GameObject& root = e.scene().CreateGameObject("room");
    int boxes = 0;
    // Counts what it places, so the rim and the scatter draw on the same limit of 100.
    auto place = [&](int x, int y) {
      engine::GameObject& go = e.scene().CreateGameObject("box", &root);
      go.transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
      go.AddComponent<engine::BoxCollider2D>();
      ++boxes;
    };
    for (int x = 0; x < kRoomSize; ++x) {
      for (int y = 0; y < kRoomSize; ++y) {
        // The rim is laid first and without checking the limit: 4 * 15 - 4 = 56 cells.
        if (x == 0 || y == 0 || x == kRoomSize - 1 || y == kRoomSize - 1) place(x, y);
      }
    }
    // A fixed diagonal scatter inside; the centre cell stays free for the queries' start.
    for (int x = 1; x < kRoomSize - 1 && boxes < 100; ++x) {
      for (int y = 1; y < kRoomSize - 1 && boxes < 100; ++y) {
        // Holds where x and y leave the same remainder by 3, as at (1, 4). The limit ends the
        // scatter at (11, 2). By then (10, 7), (7, 10), (4, 7) and (7, 4) are filled, so each
        // direction meets its first box three cells from the start.
        if ((x + 2 * y) % 3 == 0 && !(x == 7 && y == 7)) place(x, y);
      }
    }
    // A whole frame runs here, so its cost falls outside the timed loops.
    e.Frame();
  }
};

void BM_RaycastInRoom(benchmark::State& state) {
  Room room;
  std::size_t i = 0;
  for (auto _ : state) {
    auto hit = room.e.physics().Raycast({7, 7}, kDirections[i++ & 3], 15, kMask);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["boxes"] = static_cast<double>(room.e.physics().ColliderCount());
}
BENCHMARK(BM_RaycastInRoom);

void BM_CircleCastInRoom(benchmark::State& state) {
  Room room;
  std::size_t i = 0;
  for (auto _ : state) {
    auto hit = room.e.physics().CircleCast({7, 7}, 0.1f, kDirections[i++ & 3], 15, kMask);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["boxes"] = static_cast<double>(room.e.physics().ColliderCount());
}
BENCHMARK(BM_CircleCastInRoom);

void BM_CircleCastAllInRoom(benchmark::State& state) {
  Room room;
  std::vector<engine::RaycastHit2D> hits;
  std::size_t i = 0;
  for (auto _ : state) {
    // The same vector is passed to each call, so the loop doesn't build and free one per query.
    room.e.physics().CircleCastAll({7, 7}, 0.1f, kDirections[i++ & 3], 15, kMask, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_CircleCastAllInRoom);

// One physics step while the hero's trigger box walks back and forth through the room.
void BM_StepWithWalkingTrigger(benchmark::State& state) {
  Room room;
  engine::GameObject& hero = room.e.scene().CreateGameObject("hero");
  hero.transform().localPosition = {7, 7, 0};
  hero.AddComponent<engine::BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
  int i = 0;
  for (auto _ : state) {
    // x climbs from 6.0 to 7.875 in steps of 0.125, then drops back to 6.0 in one move: i % 16 = 0
    // gives 7 - 1, and 15 gives 7 + 0.875.
    hero.transform().localPosition = {7.0f + static_cast<float>((i++ % 16) - 8) * 0.125f, 7, 0};
    room.e.physics().Step(room.e.scene());
  }
}
BENCHMARK(BM_StepWithWalkingTrigger);

}  // namespace
