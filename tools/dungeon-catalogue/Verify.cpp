/*
 * Solves and replays the occupied levels in parallel, then judges the results on the calling
 * thread. Each task fills its own element of the proofs, and RunInThreads returns only when all
 * tasks have ended, so the table and the findings need no lock. They come out in slot order, while
 * the progress lines follow the order in which the proofs end. The travel proof runs last and adds
 * at most one failure.
 */
#include "Verify.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "SlotText.h"
#include "TaskThreads.h"
#include "Travel.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"
#include "solver/SolutionReplay.h"

namespace {

// What the proof of one level found.
struct Proof {
  bool reported = false;  // the proof ran to its end
  SolveStatus status = SolveStatus::Error;
  // Stays -1 until the solver's result is copied in; the report reads it only when the status is
  // Solved.
  int optimum = -1;
  long long states = 0;
  double seconds = 0;
  bool replayed = false;
  std::string solution;
  std::string message;  // the solver's error or the replay's complaint
};

// Solver and replay share one source, so the solution is replayed on the same template and
// overrides it was found with.
Proof ProveLevel(const Level& level, const std::filesystem::path& folder) {
  const auto start = std::chrono::steady_clock::now();
  Proof p;
  if (level.templateName.empty()) {
    p.message = "no template";
    return p;
  }
  // The catalogue's record decides the name, type and exit walk, as when the game builds the level.
  const SessionSource source((folder / level.templateName).string(),
                             LevelOverrides{level.levelName, level.type, level.exitDirection});
  const SolveResult r = SolveLevel(source);
  p.status = r.status;
  p.optimum = r.optimum;
  p.states = static_cast<long long>(r.states);
  p.solution = r.solution;
  p.message = r.error;
  // Only a solved level has a solution to replay. From here on the message is the replay's and no
  // longer the solver's.
  if (r.status == SolveStatus::Solved) {
    const ReplayCheck check = ReplaySolution(source, r.solution, r.optimum);
    p.replayed = check.ok;
    p.message = check.message;
  }
  p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  p.reported = true;
  return p;
}

std::string Seconds(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f s", s);
  return buffer;
}

// Pads on the right and never cuts: "12" at width 8 takes nine characters with the closing space,
// and a longer text pushes the rest of its row to the right.
std::string Column(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text + " ";
}

}  // namespace

int RunVerify(const LevelMapScriptableObject& catalogue, const std::filesystem::path& folder, int jobs,
              std::ostream& out, std::ostream& err) {
  // Maps task numbers to catalogue slots: with only slots 0 and 3 occupied, task 1 is slot 3.
  std::vector<int> slots;
  for (int i = 0; i < static_cast<int>(catalogue.list.size()); ++i) {
    if (catalogue.list[static_cast<std::size_t>(i)].occupy) slots.push_back(i);
  }
  const auto count = static_cast<int>(slots.size());
  auto level = [&](int task) -> const Level& { return catalogue.list[static_cast<std::size_t>(slots[static_cast<std::size_t>(task)])]; };

  const auto start = std::chrono::steady_clock::now();
  std::vector<Proof> proofs(slots.size());
  std::vector<std::string> crashes(slots.size());
  // A plain int is enough, because it changes only in the end callback, which RunInThreads calls
  // under its lock. The same lock keeps the progress lines whole.
  int done = 0;
  err << "verify: " << count << (count == 1 ? " level on " : " levels on ") << jobs
      << (jobs == 1 ? " thread" : " threads") << "\n";
  RunInThreads(
      count, jobs,
      [&](int task) {
        // If ProveLevel throws, this assignment never happens and the element keeps its defaults.
        // The reported flag then tells a stopped proof from a solver error, since both have the
        // status Error.
        proofs[static_cast<std::size_t>(task)] = ProveLevel(level(task), folder);
        return std::string();
      },
      [&](const TaskEnd& end) {
        const Proof& p = proofs[static_cast<std::size_t>(end.task)];
        if (!end.finished) crashes[static_cast<std::size_t>(end.task)] = "the proof stopped: " + end.output;
        ++done;
        const Level& l = level(end.task);
        err << "verify: [" << done << "/" << count << "] " << Quoted(l.levelName) << ": ";
        if (p.status == SolveStatus::Solved) {
          err << "optimum " << p.optimum << ", ";
        } else {
          err << (p.reported ? (p.status == SolveStatus::NoSolution ? "no solution, " : "error, ") : "no report, ");
        }
        err << p.states << " states, " << Seconds(p.seconds) << "\n";
      });

  // Starts at the length of the heading "level", so that short level names do not make the column
  // narrower than its title.
  std::size_t nameWidth = 5;
  for (int task = 0; task < count; ++task) nameWidth = std::max(nameWidth, level(task).levelName.size());
  out << Column("level", nameWidth) << Column("optimum", 8) << Column("standard", 9) << Column("states", 9) << "time\n";
  for (int task = 0; task < count; ++task) {
    const Proof& p = proofs[static_cast<std::size_t>(task)];
    const Level& l = level(task);
    out << Column(l.levelName, nameWidth) << Column(p.status == SolveStatus::Solved ? std::to_string(p.optimum) : "-", 8)
        << Column(std::to_string(l.standardActions), 9) << Column(std::to_string(p.states), 9) << Seconds(p.seconds)
        << "\n";
  }

  int failures = 0;
  int warnings = 0;
  for (int task = 0; task < count; ++task) {
    const Proof& p = proofs[static_cast<std::size_t>(task)];
    const Level& l = level(task);
    const std::string slot = DescribeSlot(slots[static_cast<std::size_t>(task)], l);
    auto fail = [&](const std::string& what) {
      out << "verify: " << slot << ": " << what << "\n";
      ++failures;
    };
    if (!p.reported) {
      fail(crashes[static_cast<std::size_t>(task)]);
    } else if (p.status == SolveStatus::NoSolution) {
      fail("no solution (" + std::to_string(p.states) + " states searched)");
    } else if (p.status != SolveStatus::Solved) {
      fail(p.message);
    } else {
      // With an optimum of 9, a standard of 8 fails, 9 passes silently and 10 only warns, which
      // leaves the exit code alone. The replay is judged separately, so one level can add two
      // failures.
      if (l.standardActions < p.optimum) {
        fail("standardActions " + std::to_string(l.standardActions) + " is below the optimum " +
             std::to_string(p.optimum) + ": no crown can be won");
      } else if (l.standardActions > p.optimum) {
        out << "verify: warning: " << slot << ": standardActions " << l.standardActions << " is above the optimum "
            << p.optimum << "\n";
        ++warnings;
      }
      if (!p.replayed) fail("replay of " + p.solution + ": " + p.message);
    }
  }
  // Every level proven playable is worth nothing if a player cannot get to it.
  if (RunTravel(catalogue, out, err) != kExitPassed) ++failures;
  // Taken after the travel proof, so the total includes it. Proofs on several threads overlap in
  // time, so the times in the table can add up to more than this.
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto plural = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  if (failures == 0) {
    out << "Verify Test: Passed, " << plural(count, "level", "levels") << " proven";
  } else {
    // Counts problems, not levels: two from one level and a failed travel make 3.
    out << "Verify Test: Failed, " << plural(failures, "problem", "problems");
  }
  if (warnings > 0) out << ", " << plural(warnings, "warning", "warnings");
  out << " (" << Seconds(total) << ")\n";
  return failures == 0 ? kExitPassed : kExitFailed;
}
