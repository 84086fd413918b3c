/*
 * Judges a level text in stages: parsing, comparison with the catalogue, solving, solving again
 * without each piece, and the walk for dead ends. All stages write into one Judgement, whose
 * verdict is set by the first fault and not replaced by later ones. With stopAtFirstFault that
 * fault also ends the judging; otherwise the later stages still run and add their findings. A
 * level that cannot be parsed or solved ends it either way, since the later stages need the
 * solution.
 */
#include "LevelJudge.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "LevelPieces.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"

namespace {

// The last code has no comma after it and is added after the loop. An empty solution gives no
// codes, but two commas in a row give an empty one, so callers test for that before reading the
// first character.
std::vector<std::string> Codes(const std::string& solution) {
  std::vector<std::string> codes;
  std::string code;
  for (char c : solution) {
    if (c == ',') {
      codes.push_back(code);
      code.clear();
    } else {
      code += c;
    }
  }
  if (!code.empty()) codes.push_back(code);
  return codes;
}

std::string Fixed(double v, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
  return buffer;
}

}  // namespace

int LongestRun(const std::string& solution) {
  const std::vector<std::string> codes = Codes(solution);
  int best = 0;
  int run = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // "3R,3R,3R,1U,1U" counts 1, 2, 3, 1, 2 and gives 3; an empty solution gives 0.
    run = i > 0 && codes[i] == codes[i - 1] ? run + 1 : 1;
    best = std::max(best, run);
  }
  return best;
}

std::string Judgement::Comments() const {
  std::string c = "; dungeon-generate: " + verdict + ", score " + Fixed(score, 1) + "\n";
  // The optimum is still -1 when judging ended before a solution was found, so these lines are
  // then left out.
  if (optimum >= 0) {
    c += "; optimum " + std::to_string(optimum) + ", " + std::to_string(states) + " states searched, solution " + solution +
         "\n; longest run of one action " + std::to_string(longestRun) + ", " + std::to_string(walks) +
         " bare-handed walks, equipment used: " + (equipment.empty() ? "none" : equipment) + "\n";
  }
  for (const std::string& p : pieces) c += "; without the " + p + "\n";
  if (deadEnds.complete) {
    c += "; " + std::to_string(deadEnds.states) + " reachable worlds, " + std::to_string(deadEnds.dead) + " dead, " +
         std::to_string(deadEnds.doors) + " dead ends met, " + std::to_string(deadEnds.traps) + " ways onto a trap\n";
  } else if (optimum >= 0 && deadEnds.states > 0) {
    c += "; more than " + std::to_string(deadEnds.states) + " reachable worlds: dead ends not counted\n";
  }
  if (!likest.empty() && likeness > 0) c += "; most like level " + likest + " (" + Fixed(likeness * 100, 0) + " % of its cells)\n";
  return c;
}

Judgement JudgeLevel(const std::string& text, const std::string& sourceName, const JudgeOptions& options,
                     const std::vector<CatalogueRoom>& catalogue) {
  const auto start = std::chrono::steady_clock::now();
  Judgement j;
  // Fills in a verdict only where none is set. That is why done("") after a fault keeps the
  // fault's text, and why the closing done("kept") cannot hide a fault that judging went on past.
  auto done = [&](std::string verdict) {
    if (j.verdict.empty()) j.verdict = std::move(verdict);
    j.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return j;
  };
  const LevelFileResult parsed = ParseLevelFile(text, sourceName);
  if (!parsed.ok()) return done(parsed.errors.front().ToString());
  const LevelFile& level = parsed.level;

  const std::string canonical = CanonicalGrid(level.rows);
  for (const CatalogueRoom& room : catalogue) {
    const double like = CanonicalGrid(room.grid) == canonical ? 1.0 : RoomLikeness(level.rows, room.grid);
    // The test for an empty name lets the first room in even at likeness 0. On a tie the earlier
    // room stays.
    if (like > j.likeness || j.likest.empty()) {
      j.likeness = like;
      j.likest = room.name;
    }
  }
  // Records the reason and tells the caller whether to stop; the caller must do the returning
  // itself.
  auto fault = [&](const std::string& why) {
    if (j.verdict.empty()) j.verdict = why;
    return options.stopAtFirstFault;
  };
  if (j.likeness >= 1.0 && fault("copy of level " + j.likest)) return done("");
  if (j.likeness > options.maxLikeness && fault("too like level " + j.likest)) return done("");

  SolveOptions solve;
  solve.maxStates = options.maxStates;
  const SessionSource source = SessionSource::FromText(text, sourceName);
  const SolveResult r = SolveLevel(source, solve);
  j.states = r.states;
  if (r.status == SolveStatus::NoSolution) return done("no solution");
  if (r.status == SolveStatus::LimitReached) return done("not solved within " + std::to_string(options.maxStates) + " states");
  if (r.status != SolveStatus::Solved) return done("solver error: " + r.error);
  j.optimum = r.optimum;
  j.solution = r.solution;
  j.longestRun = LongestRun(r.solution);
  std::set<char> used;
  for (const std::string& code : Codes(r.solution)) {
    // The first character of a code is the equipment in hand, with '1' for none. "2U,1R,4L" gives
    // one walk and the equipment "sword shield", listed in digit order and not in order of use.
    // The digit also indexes the names below, so it must not exceed 5.
    if (!code.empty() && code[0] > '1') used.insert(code[0]);
    if (!code.empty() && code[0] == '1') ++j.walks;
  }
  const char* names[] = {"", "", "sword", "bow", "shield", "glove"};
  for (char u : used) j.equipment += std::string(j.equipment.empty() ? "" : " ") + names[u - '0'];
  const int equipmentKinds = static_cast<int>(used.size());
  auto score = [&] {
    const double deadBonus = j.deadEnds.complete ? std::min<double>(static_cast<double>(j.deadEnds.doors), 6) : 0;
    // Long optima of random rooms are mostly walks across open floor: a walk counts half, and beyond a
    // few only two for each use of the equipment.
    const int uses = j.optimum - j.walks;
    // An optimum of 20 with 18 walks has 2 uses, so only 8 walks count, at half: 2 + 4. With 1000
    // states (9), one kind of equipment (2), a longest run of 4 (-4) and likeness 0.5 (-5) the
    // score is 8 before any dead-end bonus. The inner maximum keeps the logarithm away from zero.
    j.score = uses + 0.5 * std::min(j.walks, 2 * uses + 4) + 3 * std::log10(static_cast<double>(std::max<std::size_t>(j.states, 1))) + 2 * equipmentKinds +
              deadBonus - 10 * j.likeness - 2 * std::max(0, j.longestRun - 2);
  };
  score();
  if (j.optimum < options.minOptimum && fault("short optimum: " + std::to_string(j.optimum))) return done("");
  if (j.longestRun > options.maxRun && fault("chore: a run of " + std::to_string(j.longestRun) + " same actions")) return done("");

  // Each piece left out in turn: an optimum that stays is a piece the puzzle does not need.
  for (const LevelPiece& piece : FindLevelPieces(level)) {
    SolveOptions bounded;
    // Three times the states of the full level, but at least 2000 and never above the caller's
    // bound: 500 states allow 2000, 5000 allow 15000, and 20000 allow 40000 with the default
    // options. A search that hits this bound does not make the piece useless.
    bounded.maxStates = std::min<std::size_t>(options.maxStates, std::max<std::size_t>(3 * r.states, 2000));
    const SolveResult without = SolveLevel(SessionSource::FromText(LevelTextWithout(level, piece), sourceName), bounded);
    std::string line = piece.Describe() + ": ";
    if (without.status == SolveStatus::Solved) {
      line += "optimum " + std::to_string(without.optimum);
      if (without.optimum == j.optimum) {
        // The keep option is a string of kind letters: "Tm" keeps traps and monsters.
        const bool kept = options.keep.find(piece.kind) != std::string::npos;
        line += kept ? " (the same; kept on purpose)" : " (the same: not needed)";
        if (!kept) j.useless.push_back(piece.Describe());
      }
    } else if (without.status == SolveStatus::NoSolution) {
      line += "no solution";
    } else {
      line += "not settled within " + std::to_string(bounded.maxStates) + " states";
    }
    j.pieces.push_back(line);
    if (!j.useless.empty() && fault("needless piece: " + j.useless.front())) return done("");
  }
  if (options.deadEnds) {
    j.deadEnds = FindDeadEnds(source, options.maxStates);
    // Scored again because the bonus for doors, at most 6, counts only once the dead ends are
    // complete.
    score();
  }
  // Must be read before done() runs, which fills an empty verdict with "kept".
  j.kept = j.verdict.empty();
  return done("kept");
}
