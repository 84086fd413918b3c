#pragma once
// Breadth-first search over the resting worlds of one level, played by the game's own rules in a
// headless session. An edge is one counted action (taking equipment in hand first is free); refused
// and no-op inputs are not edges. The first win found is at the least action count.
//
// One session serves the whole search: from one node to the next it undoes up to their common
// ancestor and plays down, so BFS siblings cost one action and one undo each. A node just found is
// expanded while the session stands in it (SolveOptions::probeBytes), which saves walking back to it. Every arrival is checked
// against the node's key; a mismatch (a rule state that undo does not restore) rebuilds the level and
// replays the node's path from the start.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SessionSource;

enum class SolveStatus { Solved, NoSolution, LimitReached, Error };

struct SolveProgress {
  std::size_t states = 0;    // distinct worlds found, the start included
  std::size_t frontier = 0;  // found but not yet expanded
  double seconds = 0;        // real time since the search began
};

struct SolveOptions {
  // Stop with LimitReached once more distinct worlds than this are found; 0: no bound.
  std::size_t maxStates = 0;
  // Called about once per `progressInterval` seconds of real time, first after one interval.
  std::function<void(const SolveProgress&)> onProgress;
  double progressInterval = 1.0;
  // A world just found is expanded on the spot, while the session stands in it, and its outcomes are
  // kept until the search's order reaches it: the search is the same, without the walk back to it.
  // The outcomes kept take at most about this many bytes (past it, worlds wait to be walked to); 0
  // expands every world only in its turn.
  std::size_t probeBytes = std::size_t{4} << 20;
};

struct SolveResult {
  SolveStatus status = SolveStatus::Error;
  int optimum = -1;
  // The actions detail string of the solution, "1R,2U,3L", as the history recorded it.
  std::string solution;
  std::size_t states = 0;
  std::size_t frontier = 0;
  std::size_t actionsPlayed = 0;  // direction inputs and undos fed to the session
  std::size_t rebuilds = 0;       // fresh sessions after the first
  std::size_t searchBytes = 0;    // held by the search's tree, its keys of the worlds found and its probes at most
  double seconds = 0;
  std::string error;  // Error only

  double StatesPerSecond() const { return seconds > 0 ? static_cast<double>(states) / seconds : 0.0; }
};

// Opens its own sessions from `source`, so no other session may be alive meanwhile.
SolveResult SolveLevel(const SessionSource& source, const SolveOptions& options = {});

// Every resting world the search reaches within the bound and where each counted action from it leads,
// for measures of the whole level (which worlds can no longer be won) rather than the way to win.
struct WorldGraph {
  static constexpr std::int32_t kWon = -2;
  static constexpr std::int32_t kLost = -3;  // the action ends the attempt (a trap)
  // Solved or NoSolution once every world was expanded; the optimum and solution are the first win's.
  SolveResult search;
  // Per world (0: the start), in the search's order: the worlds, kWon or kLost its counted actions lead to.
  std::vector<std::vector<std::int32_t>> moves;

  bool complete() const { return search.status == SolveStatus::Solved || search.status == SolveStatus::NoSolution; }
};

// The search of SolveLevel carried on past the first win; the same rules for `source` and `options`.
WorldGraph ExploreLevel(const SessionSource& source, const SolveOptions& options = {});
