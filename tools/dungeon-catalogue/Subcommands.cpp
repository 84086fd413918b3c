/*
 * Keeps the table of sub-commands and looks them up by name. An entry joins a name and a kind with
 * a help text and, for many kinds, a pointer to the LevelMapScriptableObject method that does the
 * work; the six single tests also carry a second member and the text of a pass. AllSubcommands and
 * FindSubcommand both give access to the table itself, which lives as long as the program, so
 * callers need not copy or free anything.
 */
#include "Subcommands.h"

namespace {

using C = LevelMapScriptableObject;

// Entries are filled by position, so the order must stay name, kind, help text, method, test
// member, pass text. An entry may stop early and leave the rest at their defaults: "check" has
// just the first three, while "type-counts" adds a method. The order of the lines is also the
// order in which AllSubcommands presents them.
const SubcommandInfo kSubcommands[] = {
    {"check-templates", SubcommandKind::Test, "no two levels share a template", &C::CheckDuplicateTemplate,
     &C::templateDuplicateTest, "Template Duplicate Test: Passed"},
    {"check-original-index", SubcommandKind::Test, "no two levels share an originalIndex",
     &C::CheckDuplicateLevelOriginalIndex, &C::levelOriginalIndexDuplicateTest,
     "Level Original Index Duplicate Test: Passed"},
    {"check-names", SubcommandKind::Test, "no two levels share a name", &C::CheckDuplicateLevelName,
     &C::levelNameDuplicateTest, "Level Name Duplicate Test: Passed"},
    {"check-branch-out", SubcommandKind::Test, "every branch target lists its source in levelsRequire",
     &C::CheckBranchOut, &C::branchOutTest, "Branch Out Test: Passed"},
    {"check-levels-require", SubcommandKind::Test, "every levelsRequire entry branches to its level",
     &C::CheckLevelsRequire, &C::levelsRequireTest, "Levels Require Test: Passed"},
    {"check-exit-direction", SubcommandKind::Test, "only the final level has exit direction None",
     &C::CheckExitDirection, &C::exitDirectionTest, "Exit Direction Test: Passed"},
    {"type-counts", SubcommandKind::TypeCounts, "count the levels of each type", &C::CalcLevelTypeCounts},
    {"check", SubcommandKind::Check,
     "every test above, the type counts, each level's field checks, the map's layout"},
    {"check-files", SubcommandKind::CheckFiles, "every level's template exists and its name: header is its name"},
    {"verify", SubcommandKind::Verify,
     "solve each level, check standardActions, replay the solutions, travel; --jobs N (default: all cores)"},
    {"pieces", SubcommandKind::Pieces,
     "solve each level again without each of its pieces: one the optimum does not need fails; --jobs N"},
    {"travel", SubcommandKind::Travel, "a new player wins every level it can select: every level must be won"},
    {"regenerate-map", SubcommandKind::RegenerateMap,
     "the map's cells, missing points, roads and zones from the catalogue; saves"},
    {"check-map", SubcommandKind::CheckMap, "the map's layout has one coordinate point per slot"},
    {"player-script", SubcommandKind::PlayerScript,
     "an input script of a new player winning every level through the game's screens; --out FILE, --screenshots PREFIX"},
    {"add-level", SubcommandKind::AddLevel, "insert an empty slot at --at N (default: insertIndex); saves",
     &C::AddNewLevel},
    {"update-original-index", SubcommandKind::Rebuild, "originalIndex from the template list; saves",
     &C::UpdateOriginalIndex},
    {"setup-standard-actions", SubcommandKind::Rebuild, "standardActions from the standard actions text; saves",
     &C::SetupLevelStandardActions},
    {"update-neighbors", SubcommandKind::Rebuild, "neighbour lists of the normal levels; saves",
     &C::UpdateAllNeighborLists},
    {"clear-unoccupied", SubcommandKind::Rebuild, "reset every field of the empty slots; saves",
     &C::ClearNotOccupiedIndexData},
};

}  // namespace

std::span<const SubcommandInfo> AllSubcommands() { return kSubcommands; }

// The whole name must match, including case: "check" finds its entry, but "Check" or "check-"
// gives nullptr, which the caller has to test for.
const SubcommandInfo* FindSubcommand(std::string_view name) {
  for (const SubcommandInfo& s : kSubcommands) {
    if (s.name == name) return &s;
  }
  return nullptr;
}
