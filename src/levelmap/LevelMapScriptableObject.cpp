/*
 * Edits the level catalogue and checks it for consistency. Each check skips empty slots, stops at
 * its first failure and leaves its verdict in a text field of its own; an index outside the list
 * throws CatalogueIndexError instead. The update methods rewrite data derived from the grid or
 * from the original level list. UpdateOriginalIndex belongs before SetupLevelStandardActions,
 * which picks each level's entry by originalIndex.
 */
#include "levelmap/LevelMapScriptableObject.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace {

// The pieces are joined as head, a, mid, b, tail, c, which gives for example "[T1] both in index 3
// and index 7" after the heading.
std::string Format3(const std::string& head, const std::string& a, int b, int c, const char* mid, const char* tail) {
  return head + a + mid + std::to_string(b) + tail + std::to_string(c);
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    // Empty pieces are kept, so entry numbers match positions: "4,,7" gives three entries and an
    // empty text gives one. The views point into the caller's text, which has to outlive them.
    out.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

const Level& LevelMapScriptableObject::At(int index, const char* what) const {
  // `what` names the running check in the message, so a bad index can be traced to the test that
  // met it.
  if (index < 0 || index >= static_cast<int>(list.size())) {
    throw CatalogueIndexError(std::string(what) + ": index " + std::to_string(index) + " is outside the list of " +
                              std::to_string(list.size()) + " slots");
  }
  return list[static_cast<std::size_t>(index)];
}

void LevelMapScriptableObject::AddNewLevel() {
  // The list's size is a valid position and means appending; a negative insertIndex inserts at the
  // front.
  int at = std::clamp(insertIndex, 0, static_cast<int>(list.size()));
  // Later slots move up by one, but the slot numbers stored in records (branchIndex,
  // levelsRequire, neighbor) are not adjusted here.
  list.insert(list.begin() + at, Level{});
}

void LevelMapScriptableObject::CheckDuplicateTemplate() {
  // The bare heading is what remains in the field if the check ends by throwing.
  templateDuplicateTest = "Template Duplicate Test:";
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    if (!list[i].occupy) continue;
    for (int j = 0; j < n; ++j) {
      if (j == i || !list[j].occupy) continue;
      if (list[i].templateName == list[j].templateName) {
        // Two levels without a template are not reported as an ordinary duplicate: the check
        // throws and names both slots.
        if (list[i].templateName.empty()) {
          throw CatalogueIndexError("Template Duplicate Test: levels at index " + std::to_string(i) + " and " +
                                    std::to_string(j) + " both have no template");
        }
        templateDuplicateTest = Format3("Template Duplicate Test: Failed, [", list[i].templateName, i, j,
                                        "] both in index ", " and index ");
        return;
      }
    }
  }
  templateDuplicateTest = "Template Duplicate Test: Passed";
}

void LevelMapScriptableObject::CheckDuplicateLevelOriginalIndex() {
  levelOriginalIndexDuplicateTest = "Level Original Index Duplicate Test:";
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    if (!list[i].occupy) continue;
    for (int j = 0; j < n; ++j) {
      if (j == i || !list[j].occupy) continue;
      // Progress is read by originalIndex, so two levels sharing one would also share their saved
      // flags. The pair reported has the lower slot first, since i meets it first.
      if (list[i].originalIndex == list[j].originalIndex) {
        levelOriginalIndexDuplicateTest =
            Format3("Level Original Index Duplicate Test: Failed, same original index: [", list[i].levelName, i, j,
                    "] in index ", " and index ");
        return;
      }
    }
  }
  levelOriginalIndexDuplicateTest = "Level Original Index Duplicate Test: Passed";
}

void LevelMapScriptableObject::CheckDuplicateLevelName() {
  levelNameDuplicateTest = "Level Name Duplicate Test:";
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    if (!list[i].occupy) continue;
    for (int j = 0; j < n; ++j) {
      if (j == i || !list[j].occupy) continue;
      // The map finds a branch level's road and zone by its name, so names have to be unique.
      if (list[i].levelName == list[j].levelName) {
        levelNameDuplicateTest = Format3("Level Name Duplicate Test: Failed, same name: [", list[i].levelName, i, j,
                                         "] in index ", " and index ");
        return;
      }
    }
  }
  levelNameDuplicateTest = "Level Name Duplicate Test: Passed";
}

void LevelMapScriptableObject::CheckBranchOut() {
  branchOutTest = "Branch Out Test: ";
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const Level& level = list[i];
    if (!level.occupy || !level.hasBranchOut) continue;
    const Level& target = At(level.branchIndex, "Branch Out Test");
    // The link has to be recorded at both ends. If slot 3 branches to slot 9, slot 9 must be
    // occupied and have 3 in its levelsRequire.
    const bool listed = std::find(target.levelsRequire.begin(), target.levelsRequire.end(), i) != target.levelsRequire.end();
    if (!target.occupy || !listed) {
      branchOutTest = "Branch Out Test: Failed, index " + std::to_string(i) + " branch out is didn't find in index " +
                      std::to_string(level.branchIndex);
      return;
    }
  }
  branchOutTest = "Branch Out Test: Passed";
}

void LevelMapScriptableObject::CheckLevelsRequire() {
  levelsRequireTest = "Levels Require Test:";
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const Level& level = list[i];
    if (!level.occupy || level.levelsRequire.empty()) continue;
    for (int r : level.levelsRequire) {
      const Level& source = At(r, "Levels Require Test");
      // The same link seen from the other end: if slot 9 requires slot 3, slot 3 must branch out,
      // and to slot 9 exactly.
      if (!source.occupy || !source.hasBranchOut || source.branchIndex != i) {
        levelsRequireTest = "Levels Require Test: Failed, index " + std::to_string(i) +
                            " is didn't find the source in index " + std::to_string(r);
        return;
      }
    }
  }
  levelsRequireTest = "Levels Require Test: Passed";
}

void LevelMapScriptableObject::CheckExitDirection() {
  exitDirectionTest = "Exit Direction Test:";
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const Level& level = list[i];
    // A final level is the one type allowed to have no exit.
    if (level.occupy && level.exitDirection == ExitDirection::None && level.type != LevelType::Final) {
      exitDirectionTest = "Exit Direction Test: Failed, index " + std::to_string(i) + " exit direction is none";
      return;
    }
  }
  exitDirectionTest = "Exit Direction Test: Passed";
}

void LevelMapScriptableObject::CalcLevelTypeCounts() {
  int normal = 0, secret = 0, final = 0;
  for (const Level& level : list) {
    // Empty slots are left out, so the total can be smaller than the size of the list.
    if (!level.occupy) continue;
    switch (level.type) {
      case LevelType::Normal: ++normal; break;
      case LevelType::Secret: ++secret; break;
      case LevelType::Final: ++final; break;
    }
  }
  levelTypeCounts = "Level type counts: Normal = " + std::to_string(normal) + ", Secret = " + std::to_string(secret) +
                    ", Final = " + std::to_string(final) + ", Total = " + std::to_string(normal + secret + final);
}

void LevelMapScriptableObject::UpdateOriginalIndex() {
  for (Level& level : list) {
    if (!level.occupy) continue;
    // The position of the first entry matching the template becomes the level's originalIndex. A
    // template that is not found leaves the old value in place.
    auto it = std::find(originalLevels.list.begin(), originalLevels.list.end(), level.templateName);
    if (it != originalLevels.list.end()) level.originalIndex = static_cast<int>(it - originalLevels.list.begin());
  }
}

int LevelMapScriptableObject::ParseStandardActionsEntry(const std::string& text, int entryIndex) {
  auto entries = SplitAtCommas(text);
  if (entryIndex < 0 || entryIndex >= static_cast<int>(entries.size())) {
    throw CatalogueIndexError("standard actions text has no entry " + std::to_string(entryIndex) + " (it has " +
                              std::to_string(entries.size()) + ")");
  }
  std::string_view e = entries[static_cast<std::size_t>(entryIndex)];
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!e.empty() && isSpace(e.front())) e.remove_prefix(1);
  while (!e.empty() && isSpace(e.back())) e.remove_suffix(1);
  // from_chars reads a minus sign but not a plus, so one plus is dropped: "+5" gives 5. "+-5"
  // keeps its plus and is refused below, as is a lone "+".
  if (e.size() > 1 && e.front() == '+' && e[1] != '-') e.remove_prefix(1);
  int value = 0;
  auto [ptr, ec] = std::from_chars(e.data(), e.data() + e.size(), value);
  // Refuses an empty entry, a number too large for int, and trailing characters, as in "12x".
  if (e.empty() || ec != std::errc() || ptr != e.data() + e.size()) {
    throw CatalogueIndexError("standard actions text entry " + std::to_string(entryIndex) + " \"" + std::string(e) +
                              "\" is not an integer");
  }
  return value;
}

void LevelMapScriptableObject::SetupLevelStandardActions() {
  for (Level& level : list) {
    if (!level.occupy) continue;
    // An entry that cannot be read throws out of the loop, leaving the levels before it already
    // updated.
    level.standardActions = ParseStandardActionsEntry(levelStandardActionsTextAsset, level.originalIndex);
  }
}

void LevelMapScriptableObject::UpdateAllNeighborLists() {
  const int n = static_cast<int>(list.size());
  // Does its own range check, so the calls below may pass slots beyond either end of the list.
  auto normalAt = [&](int j) { return j >= 0 && j < n && list[j].occupy && list[j].type == LevelType::Normal; };
  for (int i = 0; i < n; ++i) {
    Level& level = list[i];
    // Only normal levels get a list rebuilt here; the lists of secret and final levels stay as
    // they are.
    if (!level.occupy || level.type != LevelType::Normal) continue;
    level.neighbor.clear();
    // Neighbours are added in the order up, left, right, down. In rows of six, slot 8 looks at 2,
    // 7, 9 and 14. The column tests stop a row from wrapping: slot 6 starts its row, so slot 5, at
    // the end of the row above, is not its neighbour.
    if (i >= kLevelMapColumns && normalAt(i - kLevelMapColumns)) level.neighbor.push_back(i - kLevelMapColumns);
    if (GridColumn(i) > 0 && normalAt(i - 1)) level.neighbor.push_back(i - 1);
    if (GridColumn(i) < kLevelMapColumns - 1 && normalAt(i + 1)) level.neighbor.push_back(i + 1);
    if (normalAt(i + kLevelMapColumns)) level.neighbor.push_back(i + kLevelMapColumns);
  }
}

void LevelMapScriptableObject::ClearNotOccupiedIndexData() {
  for (Level& level : list) {
    if (level.occupy) continue;
    // A fresh record drops whatever an earlier level left in the slot, such as its name, template
    // or links.
    level = Level{};
  }
}
