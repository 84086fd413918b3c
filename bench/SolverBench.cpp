// The solver's search speed: distinct worlds found per second on the largest solver fixture and on the
// shipped level with the largest search, and the direction inputs and undos it feeds the session per
// second along the way.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "play/HeadlessSession.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"

namespace {

void Solve(benchmark::State& state, const std::string& level) {
  const SessionSource source(level);
  std::size_t states = 0;
  std::size_t actions = 0;
  for (auto _ : state) {
    const SolveResult r = SolveLevel(source);
    if (r.status != SolveStatus::Solved) {
      state.SkipWithError(r.error.empty() ? "the fixture was not solved" : r.error.c_str());
      return;
    }
    states += r.states;
    actions += r.actionsPlayed;
    state.counters["optimum"] = r.optimum;
    state.counters["rebuilds"] = static_cast<double>(r.rebuilds);
  }
  state.counters["states"] = static_cast<double>(states) / static_cast<double>(state.iterations());
  // Per second of the benchmark's CPU time, which other work on a shared core disturbs less.
  state.counters["states_per_s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
  state.counters["inputs_per_s"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kIsRate);
}
void BM_SolveLargestFixture(benchmark::State& state) { Solve(state, std::string(SOLVER_FIXTURE_DIR) + "/large.txt"); }
BENCHMARK(BM_SolveLargestFixture)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SolveLevel135(benchmark::State& state) { Solve(state, std::string(SHIPPED_LEVEL_DIR) + "/135.txt"); }
BENCHMARK(BM_SolveLevel135)->Unit(benchmark::kMillisecond)->Iterations(2);

// One engine frame of level "135" while the world rests in game: the cost every frame of a search pays
// before the rules do anything. The search's sessions present nothing, so neither does this one.
void BM_RestingFrame(benchmark::State& state) {
  const SessionSource source(std::string(SHIPPED_LEVEL_DIR) + "/135.txt");
  std::string error;
  const std::unique_ptr<HeadlessSession> session = source.Open(error, /*presented=*/false);
  if (!session) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) session->engine().Frame();
}
BENCHMARK(BM_RestingFrame)->Unit(benchmark::kNanosecond);

}  // namespace
