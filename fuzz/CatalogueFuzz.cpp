// The level catalogue: any text loads without crashing, every problem names the file, what the writer
// makes of a loaded catalogue reads back clean and equal, and the authoring checks survive any data.
#include <string>

#include "FuzzCheck.h"
#include "levelmap/CatalogueFile.h"

namespace {

const std::string kFile = "fuzz.json";

// The writer keeps unoccupied slots as null, so only occupied ones carry their fields through.
Level Kept(const Level& level) {
  // A free slot may still carry fields from the text, such as a level name. The writer drops them,
  // so the comparison must expect a default Level.
  if (!level.occupy) return Level{};
  Level kept;
  // This list and the one in SameLevel belong together. A field compared there but not copied here
  // would fail for any value other than its default; one absent from both could be lost in writing
  // unnoticed.
  kept.occupy = true;
  kept.templateName = level.templateName;
  kept.originalIndex = level.originalIndex;
  kept.levelName = level.levelName;
  kept.standardActions = level.standardActions;
  kept.type = level.type;
  kept.neighbor = level.neighbor;
  kept.hasBranchOut = level.hasBranchOut;
  kept.branchIndex = level.branchIndex;
  kept.branchDirection = level.branchDirection;
  kept.levelsRequire = level.levelsRequire;
  kept.sourceDirection = level.sourceDirection;
  kept.crownsRequire = level.crownsRequire;
  kept.exitDirection = level.exitDirection;
  return kept;
}

bool SameLevel(const Level& a, const Level& b) {
  return a.occupy == b.occupy && a.templateName == b.templateName && a.originalIndex == b.originalIndex &&
         a.levelName == b.levelName && a.standardActions == b.standardActions && a.type == b.type &&
         a.neighbor == b.neighbor && a.hasBranchOut == b.hasBranchOut && a.branchIndex == b.branchIndex &&
         a.branchDirection == b.branchDirection && a.levelsRequire == b.levelsRequire &&
         a.sourceDirection == b.sourceDirection && a.crownsRequire == b.crownsRequire &&
         a.exitDirection == b.exitDirection;
}

// Only CatalogueIndexError is swallowed. Any other exception leaves the fuzz target and ends the
// run as a crash.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const CatalogueIndexError&) {
    // The documented answer to an index outside the list.
  }
}

// Takes the catalogue by value, so what the calls change stays in this copy but carries over from
// one call to the next. Each call has its own guard, so one that throws doesn't keep the later
// ones from running.
void RunAuthoringChecks(LevelMapScriptableObject c) {
  Guarded([&] { c.CheckDuplicateTemplate(); });
  Guarded([&] { c.CheckDuplicateLevelOriginalIndex(); });
  Guarded([&] { c.CheckDuplicateLevelName(); });
  Guarded([&] { c.CheckBranchOut(); });
  Guarded([&] { c.CheckLevelsRequire(); });
  Guarded([&] { c.CheckExitDirection(); });
  Guarded([&] { c.CalcLevelTypeCounts(); });
  Guarded([&] { c.UpdateOriginalIndex(); });
  Guarded([&] { c.SetupLevelStandardActions(); });
  Guarded([&] { c.UpdateAllNeighborLists(); });
  Guarded([&] { c.ClearNotOccupiedIndexData(); });
  Guarded([&] { c.AddNewLevel(); });
  // Starts at -1 to try an index before the first entry; with a short text the upper ones also lie
  // past its end.
  for (int i = -1; i < 4; ++i) {
    Guarded([&] { LevelMapScriptableObject::ParseStandardActionsEntry(c.levelStandardActionsTextAsset, i); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::Text(data, size));
  const CatalogueLoadResult first = LoadCatalogueFromText(text, kFile);
  for (const std::string& p : first.problems) FUZZ_CHECK(fuzz::StartsWith(p, kFile + ": "), "a problem names the file");
  // Problems alone don't end the run: a readable catalogue that has some goes on to the round
  // trip.
  if (!first.readable) {
    FUZZ_CHECK(!first.problems.empty(), "an unreadable catalogue says why");
    return 0;
  }

  const std::string written = CatalogueToText(first.catalogue);
  const CatalogueLoadResult second = LoadCatalogueFromText(written, kFile);
  FUZZ_CHECK(second.readable, "the written catalogue reads back");
  // Stricter than the first load: whatever was wrong in the input must not reach the written text.
  FUZZ_CHECK(second.problems.empty(), "the written catalogue reads back without problems");
  const LevelMapScriptableObject& a = first.catalogue;
  const LevelMapScriptableObject& b = second.catalogue;
  FUZZ_CHECK(a.originalLevels.list == b.originalLevels.list, "templates survive the round trip");
  FUZZ_CHECK(a.levelStandardActionsTextAsset == b.levelStandardActionsTextAsset, "standard actions text survives");
  FUZZ_CHECK(a.insertIndex == b.insertIndex, "insert index survives");
  FUZZ_CHECK(a.list.size() == b.list.size(), "slot count survives");
  // Only the first side is reduced by Kept. The second came from the writer's own text, so its
  // free slots must already hold defaults. The size check above keeps b.list[i] in range.
  for (std::size_t i = 0; i < a.list.size(); ++i) FUZZ_CHECK(SameLevel(Kept(a.list[i]), b.list[i]), "a slot survives");
  // Compares the text itself, which would also reveal a difference in something the checks above
  // don't compare.
  FUZZ_CHECK(CatalogueToText(b) == written, "writing is stable after one round trip");

  RunAuthoringChecks(first.catalogue);
  return 0;
}
