#include <benchmark/benchmark.h>

#include "SteadyScene.h"

// One frame of the steady scene: 200 objects, 50 looping tweens, 20 looping routines.
static void BM_SteadySceneFrame(benchmark::State& state) {
  engine::Engine e;
  steady::Build(e);
  e.RunFrames(120);
  for (auto _ : state) {
    e.Frame();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SteadySceneFrame)->Unit(benchmark::kMicrosecond);
