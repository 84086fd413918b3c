// dungeon-solve LEVELFILE [--max-states N] [--stats] [--play ACTIONS]
// Finds a least-action solution of a level with the game's own rules and prints
//   optimum: N
//   solution: 1R,2U,3L
// and with --stats, after the result:
//   states: 6068
//   states/s: 21000
//   search memory: 300000 bytes (49.4 per state)
//   peak memory: 7.1 MB
// Exit status: 0 solved (or --play played), 1 no solution (or an action of --play could not be played),
// 2 bad usage or a level that does not load, 3 the --max-states bound was reached.
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/HeadlessSession.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"

namespace {

constexpr int kSolved = 0;
constexpr int kNoSolution = 1;
constexpr int kUsage = 2;
constexpr int kLimit = 3;

// The caller picks stream and status: --help prints to standard output with 0, a mistake to
// standard error with 2.
int Usage(std::ostream& os, int status) {
  os << "usage: dungeon-solve LEVELFILE [--max-states N] [--stats] [--play ACTIONS]\n"
        "  --max-states N  give up (exit 3) once more than N distinct worlds are found\n"
        "  --stats         also print the worlds explored, their rate and the memory used\n"
        "  --play ACTIONS  play comma-separated tokens (<1-5><U|D|L|R> or undo) and print the world instead\n";
  return status;
}

// Plays the given actions without any search. A level that does not load returns the usage status
// and an action that cannot be played returns 1, so a caller can tell the two apart. The report is
// printed only after PlayActions has succeeded.
int Play(const std::string& level, const std::string& actions) {
  HeadlessSession session;
  if (!session.ready() || !session.LoadLevel(level)) {
    for (const std::string& e : session.errors()) std::cerr << "dungeon-solve: " << e << "\n";
    return kUsage;
  }
  std::string message;
  if (!session.PlayActions(actions, message)) {
    std::cerr << "dungeon-solve: " << message << "\n";
    return kNoSolution;
  }
  std::cout << session.Report();
  return kSolved;
}

void PrintStats(const SolveResult& r) {
  rusage usage{};
  // Covers the whole process, not just the search, so it can be far above the search memory.
  // Divided by 1024 below: 7270 kilobytes print as 7.1 MB.
  getrusage(RUSAGE_SELF, &usage);  // ru_maxrss is in kilobytes on Linux
  // Guards against a run with no states. 300000 bytes over 6068 states give 49.4.
  const double perState = r.states > 0 ? static_cast<double>(r.searchBytes) / static_cast<double>(r.states) : 0.0;
  std::printf("states: %zu\nstates/s: %.0f\nsearch memory: %zu bytes (%.1f per state)\npeak memory: %.1f MB\n", r.states,
              r.StatesPerSecond(), r.searchBytes, perState, static_cast<double>(usage.ru_maxrss) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::optional<std::string> play;
  bool stats = false;
  SolveOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Advances the loop's own i, so the value is not read again as an argument. Call it at most
    // once per option, as each call consumes one.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") return Usage(std::cout, kSolved);
    if (arg == "--max-states") {
      const auto v = value();
      std::size_t n = 0;
      // Without a value, r is only a placeholder; the test below checks !v first, so v is never
      // dereferenced when empty.
      const auto r = v ? std::from_chars(v->data(), v->data() + v->size(), n) : std::from_chars_result{};
      // The end pointer must reach the end of the text, which refuses "12k". A minus sign fails
      // too, since n is unsigned, and so does a number too large for it.
      if (!v || v->empty() || r.ec != std::errc() || r.ptr != v->data() + v->size() || n == 0) {
        std::cerr << "dungeon-solve: --max-states needs a positive whole number\n";
        return Usage(std::cerr, kUsage);
      }
      options.maxStates = n;
    } else if (arg == "--stats") {
      stats = true;
    } else if (arg == "--play") {
      const auto v = value();
      if (!v) {
        std::cerr << "dungeon-solve: --play needs a list of actions\n";
        return Usage(std::cerr, kUsage);
      }
      // Being optional, play tells a missing --play from an empty list: --play "" still goes to
      // Play.
      play = std::string(*v);
    } else if (arg.size() > 1 && arg.front() == '-') {
      std::cerr << "dungeon-solve: unknown option " << arg << "\n";
      return Usage(std::cerr, kUsage);
    } else {
      positional.emplace_back(arg);
    }
  }
  // Counted after the loop, so the level file may stand before, between or after the options.
  if (positional.size() != 1) return Usage(std::cerr, kUsage);
  // Returns before the solver is set up, so --max-states and --stats have no effect together with
  // --play.
  if (play) return Play(positional[0], *play);

  const SessionSource source(positional[0]);
  // Progress goes to standard error, which leaves standard output with just the result and the
  // statistics. The rate is 0 while no time has been measured.
  options.onProgress = [](const SolveProgress& p) {
    const double rate = p.seconds > 0 ? static_cast<double>(p.states) / p.seconds : 0.0;
    std::fprintf(stderr, "dungeon-solve: %zu states explored, frontier %zu, %.0f states/s\n", p.states, p.frontier, rate);
  };
  const SolveResult r = SolveLevel(source, options);
  if (r.status == SolveStatus::Solved) std::cout << "optimum: " << r.optimum << "\nsolution: " << r.solution << "\n";
  if (r.status == SolveStatus::NoSolution) std::cout << "no solution\n";
  // Sends the result out before the statistics, which use printf, and before the closing messages
  // on standard error.
  std::cout.flush();
  // A search that ended without a solution or at its bound still has figures worth printing; one
  // that failed does not.
  if (stats && r.status != SolveStatus::Error) PrintStats(r);
  switch (r.status) {
    case SolveStatus::Solved:
      return kSolved;
    case SolveStatus::NoSolution:
      std::cerr << "dungeon-solve: no solution after " << r.states << " states\n";
      return kNoSolution;
    case SolveStatus::LimitReached:
      std::cerr << "dungeon-solve: stopped at the bound of " << options.maxStates << " states (frontier " << r.frontier
                << ") without a solution\n";
      return kLimit;
    case SolveStatus::Error:
      std::cerr << "dungeon-solve: " << r.error << "\n";
      return kUsage;
  }
  // For a status that no case handles. Without this line main would end with 0, which means
  // solved.
  return kUsage;
}
