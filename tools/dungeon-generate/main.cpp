// dungeon-generate --objects CHARS [--size WxH] [--count N] [options]: proposes rooms, solves and scores
// each on worker threads, and writes the rooms it keeps as level files with their scores in comments.
// dungeon-generate --judge LEVELFILE...: the same findings for levels a designer made.
// Exit status: 0 done, 1 nothing could be written, 2 bad usage.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "LevelJudge.h"
#include "TaskThreads.h"
#include "RoomClimb.h"
#include "RoomProposal.h"
#include "levelmap/CatalogueFile.h"
#include "play/LevelFile.h"

namespace {

constexpr int kUsage = 2;

int Usage(std::ostream& os, int status) {
  os << "usage: dungeon-generate --objects CHARS [--size WxH] [--count N] [options]\n"
        "       dungeon-generate --judge LEVELFILE... [options]\n"
        "  --objects CHARS   one legend character per object: m L B h T S w a s g (S: a pair of stairs);\n"
        "                    a door goes in front of the goal when there are monsters\n"
        "  --size WxH        inner size, each a number or a range: 7-9x5-7 (default)\n"
        "  --walls P         share of inner cells made walls (default 0.12)\n"
        "  --count N         rooms to propose (default 100)\n"
        "  --seed N          first room's seed (default 1); room k uses seed + k\n"
        "  --jobs N          worker threads (default: all cores)\n"
        "  --out DIR         where kept rooms go (default generated), as gen-SEED.txt\n"
        "  --max-states N    bound of each search (default 40000)\n"
        "  --min-optimum N   shorter optima are dropped (default 6)\n"
        "  --max-run N       longest run of one action allowed (default 3)\n"
        "  --max-likeness X  0 to 1: rooms more like a catalogue room are dropped (default 0.75, as check)\n"
        "  --keep CHARS      piece kinds kept even when the optimum does not need them\n"
        "  --no-dead-ends    skip walking the whole graph for dead ends\n"
        "  --climb N         after a room is kept, try N small changes to it (a wall, a piece moved) and\n"
        "                    keep each that scores at least as well; with --judge, climbs from each file and\n"
        "                    writes the result to --out as climb-NAME.txt\n"
        "  --catalogue FILE  the catalogue to compare with (default: the shipped one)\n";
  return status;
}

// The whole text must be the number, so "12x" and an empty text fail. On "12x" value has already
// become 12, so callers must not use it after a false.
bool ParseNumber(std::string_view text, long long& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Takes "7" as 7 to 7 and "7-9" as 7 to 9. A leading dash leaves an empty first number and fails.
// lo and hi are set only when the whole range is good.
bool ParseRange(std::string_view text, int& lo, int& hi) {
  const std::size_t dash = text.find('-');
  long long a = 0, b = 0;
  if (dash == std::string_view::npos) {
    if (!ParseNumber(text, a)) return false;
    b = a;
  } else if (!ParseNumber(text.substr(0, dash), a) || !ParseNumber(text.substr(dash + 1), b)) {
    return false;
  }
  if (a < 3 || b < a || b > 14) return false;
  lo = static_cast<int>(a);
  hi = static_cast<int>(b);
  return true;
}

// Gives the rooms that new ones are compared with. Only an unreadable catalogue sets error; a
// level whose own file does not load is left out of the comparison. Level file names are taken
// relative to the catalogue's folder.
std::vector<CatalogueRoom> LoadRooms(const std::string& cataloguePath, std::string& error) {
  std::vector<CatalogueRoom> rooms;
  const CatalogueLoadResult loaded = LoadCatalogueFile(cataloguePath);
  if (!loaded.readable) {
    error = cataloguePath + ": cannot read the catalogue";
    return rooms;
  }
  const std::filesystem::path folder = std::filesystem::path(cataloguePath).parent_path();
  for (const Level& level : loaded.catalogue.list) {
    if (!level.occupy) continue;
    const LevelFileResult file = LoadLevelFile((folder / level.templateName).string());
    if (file.ok()) rooms.push_back(CatalogueRoom{level.levelName, file.level.rows});
  }
  return rooms;
}

// Rounds to the nearest second and does not split off hours: 75.6 gives "1:16" and 3700 gives
// "61:40".
std::string Clock(double seconds) {
  const long s = static_cast<long>(seconds + 0.5);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
  return buffer;
}

// One line, rewritten in place: a bar, the counts and the time left at the pace so far.
void Progress(int done, int count, int kept, double elapsed) {
  constexpr int kWidth = 30;
  // Integer division rounds down, so the bar is full only at the end: 25 of 100 rooms fill 7 of
  // the 30 places.
  const int filled = count > 0 ? done * kWidth / count : kWidth;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kWidth, '.');
  // The mean time per room so far, times the rooms left: 10 of 100 done in 20 seconds leaves 180.
  const double left = done > 0 ? elapsed / done * (count - done) : 0;
  std::cerr << "\r[" << bar << "] " << done << "/" << count << " rooms, " << kept << " kept, " << Clock(elapsed)
            << " spent, " << (done > 0 ? Clock(left) : std::string("?")) << " left " << std::flush;
}

// Child to parent: "kept score\n" then the file's text.
std::string Encode(const Judgement& j, const std::string& text) {
  std::ostringstream os;
  // The collector in main reads these four numbers in this order, then one line of verdict, and
  // takes the rest as the file. A change here needs the same change there, and the verdict must
  // stay on one line.
  os << (j.kept ? 1 : 0) << ' ' << j.score << ' ' << j.optimum << ' ' << j.seconds << '\n';
  os << j.verdict << '\n' << j.Comments() << text;
  return os.str();
}

}  // namespace

int main(int argc, char** argv) {
  RoomWish wish;
  JudgeOptions judge;
  long long count = 100, seed = 1, jobs = 0, climb = 0;
  std::string out = "generated";
  std::string catalogue = std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json";
  std::vector<std::string> judged;
  bool judging = false;
  bool haveObjects = false;
  auto bad = [](const std::string& message) {
    std::cerr << "dungeon-generate: " << message << "\n";
    return Usage(std::cerr, kUsage);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Usage(std::cout, 0);
    if (arg == "--judge") {
      judging = true;
      continue;
    }
    if (arg == "--no-dead-ends") {
      judge.deadEnds = false;
      continue;
    }
    // The flags without a value were handled above, so each option from here on takes the next
    // argument, even one that starts with dashes.
    if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      if (i + 1 >= argc) return bad(std::string(arg) + " needs a value");
      const std::string_view value = argv[++i];
      long long n = 0;
      // Checks the range before it stores, so a rejected value leaves the default in place.
      // Options whose field has a smaller or different type go through scratch and are cast after
      // the check.
      auto number = [&](long long lo, long long hi, long long& into) {
        if (!ParseNumber(value, n) || n < lo || n > hi) return false;
        into = n;
        return true;
      };
      long long scratch = 0;
      if (arg == "--objects") {
        for (char c : value) {
          // The hero, the door and the goal are not accepted, since ProposeRoom puts them in
          // itself.
          if (std::string_view("mLBhTSwasg").find(c) == std::string_view::npos) {
            return bad("--objects: '" + std::string(1, c) + "' is not one of m L B h T S w a s g");
          }
        }
        wish.objects = value;
        haveObjects = true;
      } else if (arg == "--size") {
        // The first x parts width from height: "7-9x5-7" gives widths 7 to 9 and heights 5 to 7.
        const std::size_t x = value.find('x');
        if (x == std::string_view::npos || !ParseRange(value.substr(0, x), wish.minWidth, wish.maxWidth) ||
            !ParseRange(value.substr(x + 1), wish.minHeight, wish.maxHeight)) {
          return bad("--size: expected WxH with each 3 to 14 or a range like 7-9, got '" + std::string(value) + "'");
        }
      } else if (arg == "--walls") {
        try {
          wish.walls = std::stod(std::string(value));
        } catch (...) {
          return bad("--walls: expected a number from 0 to 0.5");
        }
        // Written as a negated range so that "nan", which stod accepts, is turned down as well:
        // every comparison with it is false.
        if (!(wish.walls >= 0 && wish.walls <= 0.5)) return bad("--walls: expected a number from 0 to 0.5");
      } else if (arg == "--max-likeness") {
        try {
          judge.maxLikeness = std::stod(std::string(value));
        } catch (...) {
          return bad("--max-likeness: expected a number from 0 to 1");
        }
        if (!(judge.maxLikeness >= 0 && judge.maxLikeness <= 1)) return bad("--max-likeness: expected a number from 0 to 1");
      } else if (arg == "--count") {
        if (!number(1, 1000000, count)) return bad("--count: expected 1 to 1000000");
      } else if (arg == "--seed") {
        if (!number(0, 1LL << 40, seed)) return bad("--seed: expected a whole number from 0");
      } else if (arg == "--climb") {
        if (!number(0, 100000, climb)) return bad("--climb: expected 0 to 100000");
      } else if (arg == "--jobs") {
        if (!number(1, 256, jobs)) return bad("--jobs: expected 1 to 256");
      } else if (arg == "--max-states") {
        if (!number(10, 100000000, scratch)) return bad("--max-states: expected 10 to 100000000");
        judge.maxStates = static_cast<std::size_t>(scratch);
      } else if (arg == "--min-optimum") {
        if (!number(0, 1000, scratch)) return bad("--min-optimum: expected 0 to 1000");
        judge.minOptimum = static_cast<int>(scratch);
      } else if (arg == "--max-run") {
        if (!number(1, 1000, scratch)) return bad("--max-run: expected 1 to 1000");
        judge.maxRun = static_cast<int>(scratch);
      } else if (arg == "--keep") {
        judge.keep = value;
      } else if (arg == "--out") {
        out = value;
      } else if (arg == "--catalogue") {
        catalogue = value;
      } else {
        return bad("unknown option " + std::string(arg));
      }
      continue;
    }
    // Files are accepted only once --judge has been seen, so it has to come before the first of
    // them.
    if (!judging) return bad("unexpected argument " + std::string(arg));
    judged.emplace_back(arg);
  }
  std::string error;
  // Loaded before the modes part, so an unreadable catalogue ends any of them with status 1.
  const std::vector<CatalogueRoom> rooms = LoadRooms(catalogue, error);
  if (!error.empty()) {
    std::cerr << "dungeon-generate: " << error << "\n";
    return 1;
  }

  // hardware_concurrency may return 0 when the count is unknown, and at least one worker is
  // needed.
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  if (judging && climb > 0) {
    if (judged.empty()) return bad("--judge needs level files");
    std::error_code made;
    std::filesystem::create_directories(out, made);
    int failed = 0;
    // Each task returns one line of text, and a leading '!' marks it as a failure for the callback
    // below. That callback changes failed without a lock, so it must not run on two threads at
    // once.
    RunInThreads(
        static_cast<int>(judged.size()), static_cast<int>(jobs),
        [&](int task) {
          const std::string& path = judged[static_cast<std::size_t>(task)];
          std::ifstream in(path, std::ios::binary);
          std::ostringstream text;
          text << in.rdbuf();
          if (!in) return "!" + path + ": cannot read the level file";
          const LevelFileResult parsed = ParseLevelFile(text.str(), path);
          if (!parsed.ok()) return "!" + parsed.errors.front().ToString();
          std::vector<CatalogueRoom> others;
          // A catalogue room with the level's own name is left out; otherwise a shipped level
          // would be dropped as a copy of itself.
          for (const CatalogueRoom& r : rooms) {
            if (r.name != parsed.level.name) others.push_back(r);
          }
          const Judgement start = JudgeLevel(text.str(), path, judge, others);
          // ClimbRoom needs a start that is already kept, because it only compares scores with it.
          if (!start.kept) return "!" + path + ": not kept to start with: " + start.verdict;
          // The factor keeps the files of neighbouring seeds apart: seed 1 gives task 2 the value
          // 1000005, and seed 2 begins at 2000006.
          const ClimbResult c = ClimbRoom(text.str(), path, static_cast<int>(climb),
                                          static_cast<std::uint64_t>(seed) * 1000003u + static_cast<std::uint64_t>(task),
                                          judge, others);
          const std::string to =
              (std::filesystem::path(out) / ("climb-" + std::filesystem::path(path).filename().string())).string();
          std::ofstream o(to, std::ios::binary);
          o << c.judgement.Comments() << c.text;
          if (!o) return "!cannot write " + to;
          return to + ": " + std::to_string(c.accepted) + " of " + std::to_string(c.steps) + " changes kept, score " +
                 std::to_string(start.score) + " to " + std::to_string(c.judgement.score) + ", optimum " +
                 std::to_string(start.optimum) + " to " + std::to_string(c.judgement.optimum);
        },
        [&](const TaskEnd& end) {
          // A task that did not finish or returned nothing counts as failed too; the '!' is cut
          // off before the line is printed.
          const bool bad = !end.finished || end.output.empty() || end.output[0] == '!';
          failed += bad ? 1 : 0;
          (bad ? std::cerr : std::cout) << "dungeon-generate: " << (bad && !end.output.empty() && end.output[0] == '!' ? end.output.substr(1) : end.output) << "\n";
        });
    return failed == 0 ? 0 : 1;
  }

  if (judging) {
    if (judged.empty()) return bad("--judge needs level files");
    // A designer's level should show all its findings, not just the first that rules it out.
    judge.stopAtFirstFault = false;
    for (const std::string& path : judged) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      if (!in) {
        std::cerr << "dungeon-generate: " << path << ": cannot read the level file\n";
        continue;
      }
      // A level compared with the catalogue it is in: not with itself.
      std::vector<CatalogueRoom> others;
      const LevelFileResult parsed = ParseLevelFile(text.str(), path);
      // When the text does not parse there is no name to leave out, so the level goes to the judge
      // with the full catalogue.
      for (const CatalogueRoom& r : rooms) {
        if (!parsed.ok() || r.name != parsed.level.name) others.push_back(r);
      }
      const Judgement j = JudgeLevel(text.str(), path, judge, others);
      std::cout << path << "\n" << j.Comments();
    }
    return 0;
  }
  // Tests the flag and not the string, so an empty --objects is allowed and asks for a room with
  // just the hero and the goal.
  if (!haveObjects) return bad("--objects is needed (or --judge)");
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::cerr << "dungeon-generate: cannot make the folder " << out << ": " << ec.message() << "\n";
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  int done = 0, kept = 0, written = 0;
  // The score comes first in the pair so that sorting orders by it, with the path deciding ties.
  std::vector<std::pair<double, std::string>> keptFiles;
  std::map<std::string, int> verdicts;  // why rooms were dropped, by the verdict's first words
  std::cerr << "dungeon-generate: " << count << " rooms of " << wish.objects << " on " << jobs << " threads\n";
  RunInThreads(
      static_cast<int>(count), static_cast<int>(jobs),
      [&](int task) {
        // The seed depends on the task number and not on the thread, so a room comes out the same
        // with any --jobs. With --seed 100, task 7 makes gen-107, and --seed 107 --count 1 with
        // the same other options proposes it again.
        const std::uint64_t roomSeed = static_cast<std::uint64_t>(seed + task);
        const std::string name = "gen-" + std::to_string(roomSeed);
        const std::string text = ProposeRoom(wish, roomSeed, name);
        // A room that could not be filled still gets a verdict, so it shows up in the closing
        // tally.
        if (text.empty()) {
          Judgement j;
          j.verdict = "the objects do not fit the room";
          return Encode(j, "");
        }
        const Judgement j = JudgeLevel(text, name, judge, rooms);
        if (!j.kept || climb == 0) return Encode(j, text);
        // A seed of its own, so the climb does not replay the random sequence that built the room:
        // room seed 1 gives 1000020.
        const ClimbResult c = ClimbRoom(text, name, static_cast<int>(climb), roomSeed * 1000003u + 17u, judge, rooms);
        return Encode(c.judgement, c.text);
      },
      [&](const TaskEnd& end) {
        // Counted before the output is read, so a task that ended without a result still moves the
        // progress bar, though it adds no verdict. The counters here have no lock, so these calls
        // must come one at a time.
        ++done;
        std::istringstream is(end.output);
        int isKept = 0, optimum = -1;
        double score = 0, seconds = 0;
        std::string verdict;
        if (is >> isKept >> score >> optimum >> seconds) {
          // Reading the numbers stops in front of the newline; left there, it would make getline
          // return an empty verdict.
          is.ignore(1);
          std::getline(is, verdict);
          // Cuts at the first colon or digit so that verdicts differing only in their numbers
          // share one count: "run of 5" is filed under "run of". With neither present both finds
          // give npos, and the verdict stays whole.
          std::string kind = verdict.substr(0, std::min(verdict.find(':'), verdict.find_first_of("0123456789")));
          while (!kind.empty() && kind.back() == ' ') kind.pop_back();
          ++verdicts[kind];
          // Encode ends the verdict with a newline, so getline stops there without reaching the
          // end of the stream. Without that newline tellg could give -1 and substr would throw.
          const std::string file = end.output.substr(static_cast<std::size_t>(is.tellg()));
          if (isKept) {
            ++kept;
            // The same sum as in the worker, so the file name matches the name: line inside.
            const std::string path = (std::filesystem::path(out) / ("gen-" + std::to_string(seed + end.task) + ".txt")).string();
            std::ofstream o(path, std::ios::binary);
            o << file;
            if (o) {
              ++written;
              keptFiles.emplace_back(score, path);
            } else {
              std::cerr << "\ndungeon-generate: cannot write " << path << "\n";
            }
          }
        }
        Progress(done, static_cast<int>(count), kept,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      });
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cerr << "\n";
  // Sorting through reverse iterators puts the highest score first.
  std::sort(keptFiles.rbegin(), keptFiles.rend());
  for (const auto& [score, path] : keptFiles) {
    char line[64];
    std::snprintf(line, sizeof line, "%6.1f  ", score);
    std::cout << line << path << "\n";
  }
  // The map is ordered by its text, so the reasons come out alphabetically and not by count.
  for (const auto& [kind, n] : verdicts) std::cout << "  " << n << " " << kind << "\n";
  std::printf("dungeon-generate: %d rooms, %d kept, %.1f s, %.1f rooms a minute\n", done, kept, total,
              total > 0 ? done * 60.0 / total : 0.0);
  // One kept room that could not be written is enough for status 1, while a run that keeps no
  // rooms ends with 0.
  return written == kept ? 0 : 1;
}
