// The solver's search speed: distinct worlds found per second on the largest solver fixture, and the
// direction inputs and undos it feeds the session per second along the way.
#include <benchmark/benchmark.h>

#include <string>

#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"

namespace {

void BM_SolveLargestFixture(benchmark::State& state) {
  const SessionSource source(std::string(SOLVER_FIXTURE_DIR) + "/large.txt");
  std::size_t states = 0;
  std::size_t actions = 0;
  double seconds = 0;
  for (auto _ : state) {
    const SolveResult r = SolveLevel(source);
    if (r.status != SolveStatus::Solved) {
      state.SkipWithError(r.error.empty() ? "the fixture was not solved" : r.error.c_str());
      return;
    }
    states += r.states;
    actions += r.actionsPlayed;
    seconds += r.seconds;
    state.counters["optimum"] = r.optimum;
  }
  state.counters["states"] = static_cast<double>(states) / static_cast<double>(state.iterations());
  state.counters["states_per_s"] = static_cast<double>(states) / seconds;
  state.counters["inputs_per_s"] = static_cast<double>(actions) / seconds;
}
BENCHMARK(BM_SolveLargestFixture)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
