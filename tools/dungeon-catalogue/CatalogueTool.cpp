/*
 * Carries out one sub-command on a catalogue file and turns the outcome into an exit status. Run
 * loads the file into catalogue_, keeps the reading problems in loadProblems_ and then picks a
 * method by the sub-command's kind. Tests and rebuilds are given as pointers to members in
 * SubcommandInfo, so one method serves each group. Methods that rewrite the catalogue or the map
 * files ask MaySave first and save only after the work in memory has succeeded. Results go to
 * out_, warnings and errors to err_.
 */
#include "CatalogueTool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "AlikeRooms.h"
#include "FieldChecks.h"
#include "RoomLikeness.h"
#include "LevelFiles.h"
#include "platform/engine/TextFile.h"
#include "SlotText.h"
#include "Pieces.h"
#include "PlayerScript.h"
#include "Travel.h"
#include "Verify.h"
#include "levelmap/CatalogueFile.h"
#include "levelmap/LevelMapLayout.h"
#include "levelmap/RoadZoneDerivation.h"

namespace {

// A failed test outweighs a pass; an operation that could not run outweighs both.
int Worse(int a, int b) {
  // The exit codes are not in order of severity: the usage text gives 2 for a failed test and 1
  // for an error. Ranking them first makes Worse(kExitFailed, kExitError) give kExitError.
  auto rank = [](int s) { return s == kExitError ? 2 : s == kExitFailed ? 1 : 0; };
  return rank(a) >= rank(b) ? a : b;
}

// Decides which slots RunRebuild counts as changed. A field of Level that is not in this list can
// change without being counted, so a new field has to be added here too.
bool SameLevel(const Level& a, const Level& b) {
  auto tie = [](const Level& l) {
    return std::tie(l.occupy, l.templateName, l.originalIndex, l.levelName, l.standardActions, l.type, l.neighbor,
                    l.hasBranchOut, l.branchIndex, l.branchDirection, l.levelsRequire, l.sourceDirection,
                    l.crownsRequire, l.isShow, l.isUnlock, l.hasGetClear, l.hasGetCrown, l.exitDirection);
  };
  return tie(a) == tie(b);
}

// Only exactly 1 takes the singular: "1 slot", but "0 slots".
std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
std::string Count(std::size_t n, const char* one, const char* many) { return Count(static_cast<int>(n), one, many); }

// The named layout; else the shipped one, which belongs to the shipped catalogue only.
std::string LayoutPath(const CommandLine& cl) {
  if (!cl.layout.empty()) return cl.layout;
  // An empty path means there is no layout to use: RunCheck then leaves out the map test, and
  // ParseCommandLine has already refused the map sub-commands.
  return IsShippedCatalogue(cl.catalogue) ? DefaultLayoutPath() : std::string();
}

// The road and zone tables regenerate-map rewrites; with another catalogue only those named.
std::string RoadsPath(const CommandLine& cl) {
  // Roads and zones are resolved separately, so with another catalogue one table can be named and
  // the other left out; an empty path makes the callers skip that table.
  if (!cl.roads.empty()) return cl.roads;
  return IsShippedCatalogue(cl.catalogue) ? DefaultRoadsPath() : std::string();
}
std::string ZonesPath(const CommandLine& cl) {
  if (!cl.zones.empty()) return cl.zones;
  return IsShippedCatalogue(cl.catalogue) ? DefaultZonesPath() : std::string();
}

}  // namespace

// The streams are held by reference and must outlive the tool.
CatalogueTool::CatalogueTool(std::string path, std::ostream& out, std::ostream& err)
    : path_(std::move(path)), out_(out), err_(err) {}

void CatalogueTool::Error(std::string_view subcommand, const std::string& message) {
  err_ << "dungeon-catalogue: " << subcommand << ": " << message << "\n";
}

// Looks up the sub-command before the file is read, so an unknown one gives a usage error whatever
// state the catalogue is in. Problems in a readable file do not stop the run: they are printed,
// and the methods that check or save take them into account.
int CatalogueTool::Run(const CommandLine& commandLine) {
  const SubcommandInfo* sub = FindSubcommand(commandLine.subcommand);
  if (!sub) {
    err_ << "dungeon-catalogue: unknown sub-command " << commandLine.subcommand << "\n";
    return kExitUsage;
  }
  CatalogueLoadResult loaded = LoadCatalogueFile(path_);
  for (const std::string& problem : loaded.problems) err_ << "dungeon-catalogue: " << problem << "\n";
  if (!loaded.readable) {
    Error(sub->name, "cannot read the catalogue " + path_);
    return kExitError;
  }
  catalogue_ = std::move(loaded.catalogue);
  // RunCheck fails on a non-empty list here, and MaySave refuses to save.
  loadProblems_ = std::move(loaded.problems);

  switch (sub->kind) {
    case SubcommandKind::Test: return RunTest(*sub);
    case SubcommandKind::TypeCounts: return RunTypeCounts();
    case SubcommandKind::Check: return RunCheck(commandLine);
    case SubcommandKind::CheckFiles: return RunCheckFiles();
    case SubcommandKind::Verify: {
      // A bare file name has an empty parent path; the templates are then looked for in the
      // current directory.
      std::filesystem::path folder = std::filesystem::path(path_).parent_path();
      // hardware_concurrency may return 0 when the number of cores is unknown, in which case one
      // job is used. A value from --jobs comes before both.
      const int cores = static_cast<int>(std::thread::hardware_concurrency());
      return RunVerify(catalogue_, folder.empty() ? "." : folder, commandLine.jobs.value_or(cores > 0 ? cores : 1),
                       out_, err_);
    }
    case SubcommandKind::Pieces: {
      std::filesystem::path folder = std::filesystem::path(path_).parent_path();
      const int cores = static_cast<int>(std::thread::hardware_concurrency());
      return RunPieces(catalogue_, folder.empty() ? "." : folder, commandLine.jobs.value_or(cores > 0 ? cores : 1),
                       out_, err_);
    }
    case SubcommandKind::Rebuild: return RunRebuild(*sub);
    case SubcommandKind::AddLevel: return RunAddLevel(*sub, commandLine.at);
    case SubcommandKind::Travel: return RunTravel();
    case SubcommandKind::RegenerateMap: return RunRegenerateMap(commandLine);
    case SubcommandKind::CheckMap: return RunCheckMap(commandLine);
    case SubcommandKind::PlayerScript: return RunPlayerScript(commandLine);
  }
  return kExitError;
}

// Runs the test's operation, which leaves its verdict as text in a catalogue field, and prints
// that text. The test passes only if the text equals test.passed exactly, so a change of wording
// on one side alone turns a pass into a failure.
int CatalogueTool::RunTest(const SubcommandInfo& test) {
  try {
    (catalogue_.*test.operation)();
  } catch (const CatalogueIndexError& e) {
    // An index error means the test could not finish, so its result field is not read or printed.
    Error(test.name, e.what());
    return kExitError;
  }
  const std::string& result = catalogue_.*test.result;
  out_ << result << "\n";
  return result == test.passed ? kExitPassed : kExitFailed;
}

// Prints a count and judges nothing, so it has no failing status; RunCheck can ignore what it
// returns.
int CatalogueTool::RunTypeCounts() {
  catalogue_.CalcLevelTypeCounts();
  out_ << catalogue_.levelTypeCounts << "\n";
  return kExitPassed;
}

// Runs every check even after one has failed, so that a single run shows all the problems. Worse
// keeps the gravest status: a test stopped by an index error still gives kExitError when later
// checks pass or merely fail.
int CatalogueTool::RunCheck(const CommandLine& commandLine) {
  // Fields that could not be read took defaults, so the checks below did not see the authored catalogue.
  int status = loadProblems_.empty() ? kExitPassed : kExitFailed;
  // Goes through the sub-command table, so a test added there becomes part of check without a
  // change here.
  for (const SubcommandInfo& s : AllSubcommands()) {
    if (s.kind == SubcommandKind::Test) status = Worse(status, RunTest(s));
  }
  RunTypeCounts();
  for (const std::string& line : FieldCheckBreaches(catalogue_)) {
    out_ << line << "\n";
    status = Worse(status, kExitFailed);
  }
  std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  // The room comparison always uses kMaxRoomLikeness; no option changes the bound.
  const AlikeRoomsCheck alike = CheckAlikeRooms(catalogue_, folder.empty() ? "." : folder, kMaxRoomLikeness);
  for (const std::string& line : alike.breaches) out_ << line << "\n";
  out_ << alike.result << "\n";
  if (!alike.passed()) status = Worse(status, kExitFailed);
  if (!loadProblems_.empty()) {
    out_ << "load check: " << Count(static_cast<int>(loadProblems_.size()), "problem", "problems") << " reading "
         << path_ << "\n";
  }
  const std::string layout = LayoutPath(commandLine);
  // Without a layout the road and zone tables are not checked either, even if they were named,
  // since they are compared inside the map test.
  if (!layout.empty()) status = Worse(status, RunLevelMapTest(layout, RoadsPath(commandLine), ZonesPath(commandLine)));
  return status;
}

int CatalogueTool::RunLevelMapTest(const std::string& layoutPath, const std::string& roadsPath,
                                   const std::string& zonesPath) {
  const LevelMapLayoutLoadResult loaded = LoadLevelMapLayout(layoutPath);
  for (const std::string& problem : loaded.problems) err_ << "dungeon-catalogue: " << problem << "\n";
  std::size_t failures = 0;
  if (!loaded.problems.empty()) {
    out_ << "map check: " << Count(loaded.problems.size(), "problem", "problems") << " reading " << layoutPath << "\n";
    // A layout with reading problems adds one failure, however many problems it has. The checks
    // below still run on what was loaded.
    ++failures;
  }
  const CoordinatePointsCheck points = CheckCoordinatePointsIsEqualToLevelMap(loaded.layout, catalogue_.list);
  out_ << points.logLine << "\n";
  if (!points.isCoordinatePointsEqualToLevelMap) ++failures;
  for (const std::string& line : StaleLevelCells(loaded.layout, catalogue_.list)) {
    out_ << "map check: " << line << "\n";
    ++failures;
  }
  if (!roadsPath.empty() || !zonesPath.empty()) {
    // Both tables are derived together from the same points, even when only one of them has a
    // path.
    const DerivedRoadsAndZones derived =
        DeriveRoadsAndZones(catalogue_.list, CoordinatePointsOrDefault(loaded.layout, catalogue_.list.size()));
    const std::pair<const std::string*, std::string> tables[] = {{&roadsPath, RoadTableToText(derived.roads)},
                                                                 {&zonesPath, ZoneTableToText(derived.zones)}};
    // The comparison is on the exact text, so a table with the right content but other spacing
    // fails. A table that cannot be read counts as a failure in the same way, and an empty path is
    // skipped.
    for (const auto& [path, text] : tables) {
      if (path->empty()) continue;
      const engine::TextFile stored = engine::ReadTextFile(*path, engine::kMaxDataFileBytes);
      if (stored.ok() && stored.text == text) continue;
      out_ << "map check: " << *path << " is not what the catalogue and the layout's points make\n";
      ++failures;
    }
  }
  if (failures == 0) {
    out_ << "Level Map Test: Passed\n";
    return kExitPassed;
  }
  out_ << "Level Map Test: Failed, " << Count(failures, "problem", "problems") << "; run regenerate-map\n";
  return kExitFailed;
}

// The leading :: selects the free function; without it the name would find this member.
int CatalogueTool::RunTravel() { return ::RunTravel(catalogue_, out_, err_); }

int CatalogueTool::RunPlayerScript(const CommandLine& commandLine) {
  PlayerScriptOptions options;
  options.cataloguePath = path_;
  // Stays empty for another catalogue without --layout, so the shipped layout is not passed along
  // with a catalogue it does not belong to.
  options.layoutPath = !commandLine.layout.empty() ? commandLine.layout
                                                   : (IsShippedCatalogue(commandLine.catalogue) ? DefaultLayoutPath() : "");
  options.screenshotPrefix = commandLine.screenshots;
  // Without --out the script itself goes to out_, so the stream that is out_ in the call below
  // becomes err_ here and its messages do not mix with the script.
  if (commandLine.out.empty()) return ::RunPlayerScript(catalogue_, options, out_, err_, err_);
  std::ofstream file(commandLine.out);
  if (!file) {
    Error("player-script", "cannot write " + commandLine.out);
    return kExitError;
  }
  const int status = ::RunPlayerScript(catalogue_, options, file, out_, err_);
  file.close();
  // Text may sit in the stream's buffer until close writes it out, so a full disk can show up only
  // now. The file is tested again after closing, and a write failure replaces the status of the
  // script run.
  if (!file) {
    Error("player-script", "cannot write " + commandLine.out);
    return kExitError;
  }
  return status;
}

int CatalogueTool::RunCheckMap(const CommandLine& commandLine) {
  const std::string layoutPath = LayoutPath(commandLine);
  const LevelMapLayoutLoadResult loaded = LoadLevelMapLayout(layoutPath);
  for (const std::string& problem : loaded.problems) err_ << "dungeon-catalogue: " << problem << "\n";
  const CoordinatePointsCheck check = CheckCoordinatePointsIsEqualToLevelMap(loaded.layout, catalogue_.list);
  out_ << check.logLine << "\n";
  // A mismatch gives kExitError, not kExitFailed: the usage text lists differing counts of
  // check-map under status 1.
  return check.isCoordinatePointsEqualToLevelMap ? kExitPassed : kExitError;
}

// Rebuilds the level cells in the layout, saves it, and then derives the road and zone tables from
// the same layout. The files are saved one after another: if a table cannot be saved, the layout,
// and the roads when the zones fail, have already been replaced.
int CatalogueTool::RunRegenerateMap(const CommandLine& commandLine) {
  const std::string_view name = "regenerate-map";
  if (!MaySave(name)) return kExitError;
  const std::string layoutPath = LayoutPath(commandLine);
  LevelMapLayout layout;
  std::error_code ec;
  // A layout that does not exist yet is no error: the default one is filled in and saved, which
  // creates the file.
  if (std::filesystem::exists(layoutPath, ec)) {
    LevelMapLayoutLoadResult loaded = LoadLevelMapLayout(layoutPath);
    for (const std::string& problem : loaded.problems) err_ << "dungeon-catalogue: " << problem << "\n";
    // Refuses for the same reason as MaySave, here for the layout: fields that could not be read
    // hold defaults, and saving would write those over the file.
    if (!loaded.problems.empty()) {
      Error(name, "not saved: " + layoutPath + " has " + Count(loaded.problems.size(), "problem", "problems") +
                      " (above) that saving would replace with defaults; fix them first");
      return kExitError;
    }
    layout = std::move(loaded.layout);
  }
  // RegenerateLevelMap changes the layout in place, so the old cells are copied first for the
  // count of changes.
  const auto before = layout.levelCells;
  const LevelMapRegeneration report = RegenerateLevelMap(catalogue_.list, layout);
  for (const std::string& note : report.notes) Error(name, "warning: " + note);
  if (report.extraPoints > 0) {
    Error(name, "warning: the layout has " + Count(report.extraPoints, "coordinate point", "coordinate points") +
                    " beyond the catalogue's " + Count(catalogue_.list.size(), "slot", "slots") +
                    "; kept, and check-map fails until they are removed");
  }
  std::size_t changed = 0;
  // Runs to the longer of the two lists, and a slot present in only one of them counts as changed:
  // 3 cells before and 5 after, with the first 3 equal, give 2 changes.
  for (std::size_t i = 0; i < std::max(before.size(), layout.levelCells.size()); ++i) {
    const bool had = i < before.size();
    const bool has = i < layout.levelCells.size();
    if (had != has || (had && before[i] != layout.levelCells[i])) ++changed;
  }
  std::size_t cells = 0;
  // A slot without a cell has an empty entry, so this can be less than the size of the list.
  for (const auto& cell : layout.levelCells) cells += cell ? 1 : 0;
  std::string error;
  if (!SaveLevelMapLayout(layout, layoutPath, &error)) {
    Error(name, "not saved: " + error);
    return kExitError;
  }
  out_ << name << ": " << Count(cells, "cell", "cells") << ", " << Count(changed, "slot", "slots") << " changed, "
       << Count(report.pointsAdded, "coordinate point", "coordinate points") << " added; saved " << layoutPath << "\n";

  // The roads and zones stand between the cells, so they follow the points just saved.
  const std::string roadsPath = RoadsPath(commandLine);
  const std::string zonesPath = ZonesPath(commandLine);
  // With no table to write, the saved layout is the whole result.
  if (roadsPath.empty() && zonesPath.empty()) return kExitPassed;
  const DerivedRoadsAndZones derived =
      DeriveRoadsAndZones(catalogue_.list, CoordinatePointsOrDefault(layout, catalogue_.list.size()));
  // These problems are only warnings; the tables are still saved.
  for (const std::string& problem : derived.problems) Error(name, "warning: " + problem);
  if (!roadsPath.empty()) {
    if (!SaveRoadTable(roadsPath, derived.roads, &error)) {
      Error(name, "not saved: " + error);
      return kExitError;
    }
    out_ << name << ": " << Count(derived.roads.dictionary.size(), "road", "roads") << "; saved " << roadsPath << "\n";
  }
  if (!zonesPath.empty()) {
    if (!SaveZoneTable(zonesPath, derived.zones, &error)) {
      Error(name, "not saved: " + error);
      return kExitError;
    }
    out_ << name << ": " << Count(derived.zones.dictionary.size(), "zone", "zones") << "; saved " << zonesPath << "\n";
  }
  return kExitPassed;
}

int CatalogueTool::RunCheckFiles() {
  std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  if (folder.empty()) folder = ".";
  // An empty list of breaches is the pass; otherwise each line counts as one problem.
  const std::vector<std::string> lines = LevelFileBreaches(catalogue_, folder);
  for (const std::string& line : lines) out_ << line << "\n";
  if (lines.empty()) {
    out_ << "Level Files Test: Passed\n";
    return kExitPassed;
  }
  out_ << "Level Files Test: Failed, " << Count(static_cast<int>(lines.size()), "problem", "problems") << "\n";
  return kExitFailed;
}

bool CatalogueTool::MaySave(std::string_view subcommand) {
  if (loadProblems_.empty()) return true;
  Error(subcommand, "not saved: " + path_ + " has " +
                        Count(static_cast<int>(loadProblems_.size()), "problem", "problems") +
                        " (above) that saving would replace with defaults; fix them first");
  return false;
}

bool CatalogueTool::Save(std::string_view subcommand) {
  std::string error;
  if (SaveCatalogueFile(catalogue_, path_, &error)) return true;
  Error(subcommand, "not saved: " + error);
  return false;
}

// Runs an operation that recomputes fields of the catalogue, counts the slots it changed and
// saves. The count is taken before saving but printed only after it, so the message never reports
// a save that failed.
int CatalogueTool::RunRebuild(const SubcommandInfo& rebuild) {
  if (!MaySave(rebuild.name)) return kExitError;
  const std::vector<Level> before = catalogue_.list;
  try {
    (catalogue_.*rebuild.operation)();
  } catch (const CatalogueIndexError& e) {
    // The operation may have changed part of the list before it threw. Returning here leaves those
    // changes in memory only, and the file stays as it was.
    Error(rebuild.name, std::string(e.what()) + "; nothing saved");
    return kExitError;
  }
  // The pointer to the member tells which rebuild this is, so the warning does not depend on the
  // sub-command's name.
  if (rebuild.operation == &LevelMapScriptableObject::UpdateOriginalIndex) {
    const auto& templates = catalogue_.originalLevels.list;
    for (int i = 0; i < static_cast<int>(catalogue_.list.size()); ++i) {
      const Level& level = catalogue_.list[static_cast<std::size_t>(i)];
      // Only occupied slots are looked up; an empty slot needs no template.
      if (level.occupy && std::find(templates.begin(), templates.end(), level.templateName) == templates.end()) {
        Error(rebuild.name, "warning: " + DescribeSlot(i, level) + ": template " + Quoted(level.templateName) +
                                " is not in the template list; originalIndex stays " +
                                std::to_string(level.originalIndex));
      }
    }
  }
  int changed = 0;
  // Reads the new list up to the old size, so a rebuild operation must not shorten the list.
  for (std::size_t i = 0; i < before.size(); ++i) changed += SameLevel(before[i], catalogue_.list[i]) ? 0 : 1;
  if (!Save(rebuild.name)) return kExitError;
  out_ << rebuild.name << ": " << Count(changed, "slot", "slots") << " changed; saved " << path_ << "\n";
  return kExitPassed;
}

// Inserts an empty slot, saves, and warns about references that the insertion made point to the
// wrong slot. The index is checked before anything is changed.
int CatalogueTool::RunAddLevel(const SubcommandInfo& add, std::optional<int> at) {
  const int size = static_cast<int>(catalogue_.list.size());
  // Without --at the insertIndex stored in the catalogue decides the place.
  const int index = at.value_or(catalogue_.insertIndex);
  // An index equal to the size is allowed and appends: with 10 slots, 0 to 10 are valid.
  if (index < 0 || index > size) {
    Error(add.name, "index " + std::to_string(index) + " is outside 0 to " + std::to_string(size) +
                        " (the list has " + Count(size, "slot", "slots") + ")");
    return kExitError;
  }
  if (!MaySave(add.name)) return kExitError;
  // The operation takes no argument, so the chosen index reaches it through this field and must be
  // set before the call.
  catalogue_.insertIndex = index;
  (catalogue_.*add.operation)();
  // Grid indices stored in records are not renumbered by the insertion.
  int stale = 0;
  for (const Level& level : catalogue_.list) {
    if (!level.occupy) continue;
    // After an insertion at 5, the slot that was 5 is now 6, so a stored 5 or more is one too low,
    // while a stored 4 is still right. Negative values are not counted.
    auto moved = [&](int ref) { return ref >= index ? 1 : 0; };
    for (int n : level.neighbor) stale += moved(n);
    for (int r : level.levelsRequire) stale += moved(r);
    // branchIndex counts as a reference only when the level has a branch.
    if (level.hasBranchOut) stale += moved(level.branchIndex);
  }
  if (!Save(add.name)) return kExitError;
  // size was taken before the insertion, hence the 1 added here.
  out_ << "add-level: inserted an empty slot at index " << index << "; the list has "
       << Count(size + 1, "slot", "slots") << "; saved " << path_ << "\n";
  // The insertion is already saved at this point, so stale references give a warning and leave the
  // status at kExitPassed.
  if (stale > 0) {
    Error(add.name, "warning: references to index " + std::to_string(index) +
                        " or later are not renumbered (neighbor, branchIndex, levelsRequire): " +
                        std::to_string(stale) + "; fix them by hand, then run update-neighbors and check");
  }
  return kExitPassed;
}
