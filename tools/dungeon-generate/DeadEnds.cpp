/*
 * Explores the graph of resting worlds, marks backwards from the wins which worlds are live, and
 * counts the dead ends in a last pass. A graph cut off by the bound is not judged, because a world
 * with unexplored moves could wrongly look dead. The report then holds the number of states but
 * stays incomplete.
 */
#include "DeadEnds.h"

#include <cstdint>
#include <vector>

#include "solver/LevelSolver.h"

DeadEndReport FindDeadEnds(const SessionSource& source, std::size_t maxStates) {
  DeadEndReport report;
  SolveOptions options;
  options.maxStates = maxStates;
  const WorldGraph graph = ExploreLevel(source, options);
  report.states = graph.moves.size();
  if (graph.search.status == SolveStatus::Error) {
    report.error = graph.search.error;
    return report;
  }
  if (!graph.complete()) return report;

  // Live: a win is reachable. Walked backwards from the worlds with a winning action.
  const std::size_t n = graph.moves.size();
  std::vector<std::vector<std::int32_t>> from(n);
  std::vector<char> live(n, 0);
  std::vector<std::int32_t> queue;
  for (std::size_t w = 0; w < n; ++w) {
    for (std::int32_t to : graph.moves[w]) {
      if (to >= 0) from[static_cast<std::size_t>(to)].push_back(static_cast<std::int32_t>(w));
      if (to == WorldGraph::kWon && !live[w]) live[w] = 1, queue.push_back(static_cast<std::int32_t>(w));
    }
  }
  // The queue grows while it is walked, and the live flag admits each world once, so cycles end.
  // If 0 leads to 1 and 2, and only 1 can win, 1 and then 0 turn live and 2 stays dead.
  for (std::size_t i = 0; i < queue.size(); ++i) {
    for (std::int32_t w : from[static_cast<std::size_t>(queue[i])]) {
      if (!live[static_cast<std::size_t>(w)]) live[static_cast<std::size_t>(w)] = 1, queue.push_back(w);
    }
  }
  std::vector<char> met(n, 0);
  for (std::size_t w = 0; w < n; ++w) {
    if (!live[w]) {
      ++report.dead;
      continue;
    }
    for (std::int32_t to : graph.moves[w]) {
      if (to == WorldGraph::kLost) ++report.traps;
      // A dead world counts as one door however many live worlds lead to it, while traps count
      // every action.
      if (to >= 0 && !live[static_cast<std::size_t>(to)] && !met[static_cast<std::size_t>(to)]) {
        met[static_cast<std::size_t>(to)] = 1;
        ++report.doors;
      }
    }
  }
  report.complete = true;
  return report;
}
