/*
 * Finds out whether each piece of a level matters by solving the level whole and then again
 * without that piece. RunPieces hands the occupied slots to RunInThreads, whose work is
 * CheckLevel, and the end callback stores each returned text under its task number. The reports
 * are then parsed in slot order, so the output does not depend on which level finished first.
 */
#include "Pieces.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "LevelPieces.h"
#include "TaskThreads.h"
#include "SlotText.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"

namespace {

// A search without a piece may grow far past the level's own; past this it is called unsettled.
std::size_t Bound(std::size_t states) { return std::max<std::size_t>(3 * states, 20000); }

// The child's report: "needless kept\n" then one line per piece.
std::string CheckLevel(const Level& level, const std::filesystem::path& folder) {
  const std::string path = (folder / level.templateName).string();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const LevelFileResult parsed = ParseLevelFile(text.str(), path);
  // The counts "1 0" stand for one needless piece, so a level that cannot be read or parsed makes
  // the whole test fail.
  if (!in || !parsed.ok()) return "1 0\n" + (parsed.ok() ? path + ": cannot read the level file" : parsed.errors.front().ToString()) + "\n";
  std::vector<std::string> comments;
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(";", 0) == 0) comments.push_back(line);
  }
  // The catalogue's name, type and exit direction go into the whole solve and the trial solves
  // alike, so the results can be compared.
  const LevelOverrides overrides{level.levelName, level.type, level.exitDirection};
  const SolveResult whole = SolveLevel(SessionSource::FromText(text.str(), path, overrides));
  if (whole.status != SolveStatus::Solved) return "1 0\nthe level itself is not solved\n";
  int needless = 0, kept = 0;
  std::string report;
  for (const LevelPiece& piece : FindLevelPieces(parsed.level)) {
    SolveOptions options;
    // A level solved in 5000 states gets the floor of 20000 for each trial; one solved in 10000
    // gets 30000.
    options.maxStates = Bound(whole.states);
    const SolveResult r = SolveLevel(SessionSource::FromText(LevelTextWithout(parsed.level, piece), path, overrides), options);
    std::string line = piece.Describe() + ": ";
    // With an optimum of 14 both ways, the piece counts as needless or kept. If the optimum
    // changes to 12, the line reports both numbers and neither count moves.
    if (r.status == SolveStatus::Solved && r.optimum == whole.optimum) {
      bool onPurpose = false;
      for (const std::string& c : comments) {
        const std::size_t at = c.find("kept on purpose:");
        // The piece's description must follow the phrase on the same comment line, so one comment
        // may name several pieces.
        onPurpose = onPurpose || (at != std::string::npos && c.find(piece.Describe(), at) != std::string::npos);
      }
      line += "optimum " + std::to_string(r.optimum) + " without it, the same: " + (onPurpose ? "kept on purpose" : "not needed");
      (onPurpose ? kept : needless) += 1;
    } else if (r.status == SolveStatus::Solved) {
      line += "optimum " + std::to_string(r.optimum) + " without it (" + std::to_string(whole.optimum) + " with it)";
    } else if (r.status == SolveStatus::NoSolution) {
      line += "no solution without it";
    } else {
      line += "not settled within " + std::to_string(options.maxStates) + " states without it";
    }
    report += line + "\n";
  }
  return std::to_string(needless) + " " + std::to_string(kept) + "\n" + report;
}

}  // namespace

int RunPieces(const LevelMapScriptableObject& catalogue, const std::filesystem::path& folder, int jobs,
              std::ostream& out, std::ostream& err) {
  std::vector<int> slots;
  for (int i = 0; i < static_cast<int>(catalogue.list.size()); ++i) {
    if (catalogue.list[static_cast<std::size_t>(i)].occupy) slots.push_back(i);
  }
  std::vector<std::string> reports(slots.size());
  int finished = 0;
  RunInThreads(
      static_cast<int>(slots.size()), jobs,
      [&](int task) { return CheckLevel(catalogue.list[static_cast<std::size_t>(slots[static_cast<std::size_t>(task)])], folder); },
      [&](const TaskEnd& end) {
        // Tasks may end in any order; the task number puts each report beside its own slot.
        reports[static_cast<std::size_t>(end.task)] = end.output;
        err << "\rpieces: " << ++finished << "/" << slots.size() << " levels" << std::flush;
      });
  err << "\n";
  int needless = 0, kept = 0, broken = 0;
  for (std::size_t t = 0; t < slots.size(); ++t) {
    const Level& level = catalogue.list[static_cast<std::size_t>(slots[t])];
    std::istringstream is(reports[t]);
    int n = 0, k = 0;
    if (!(is >> n >> k)) {
      out << "pieces: " << DescribeSlot(slots[t], level) << ": the check did not report\n";
      ++broken;
      continue;
    }
    needless += n;
    kept += k;
    // Skips the newline after the counts, which would otherwise be read as an empty first line.
    is.ignore(1);
    for (std::string line; std::getline(is, line);) {
      out << "pieces: level " << Quoted(level.levelName) << ": " << line << "\n";
      if (line.find("not solved") != std::string::npos || line.find(": ") == std::string::npos) ++broken;
    }
  }
  const bool passed = needless == 0 && broken == 0;
  out << "Pieces Test: " << (passed ? "Passed" : "Failed") << ", " << needless << " not needed, " << kept
      << " kept on purpose" << (broken ? ", " + std::to_string(broken) + " levels not checked" : "") << "\n";
  return passed ? kExitPassed : kExitFailed;
}
