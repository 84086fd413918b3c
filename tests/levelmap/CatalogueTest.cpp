/*
 * Exercises the checks and edits of a level catalogue held as one flat list of slots, and its trip
 * through JSON text. Grid builds a small catalogue that the tests then damage slot by slot. The
 * checks leave their verdict as text in a field of the catalogue, so each is run before its field
 * is read, while an index that cannot be used throws CatalogueIndexError. Loading works the other
 * way: bad input does not throw but comes back as a list of problems beside the result.
 */
#include <gtest/gtest.h>

#include "levelmap/CatalogueFile.h"
#include "levelmap/LevelMapScriptableObject.h"

namespace {

// Gives a Final level no exit and any other type one, which is what CheckExitDirection accepts, so
// a fresh slot passes until a test changes it.
Level Occupied(const std::string& name, int originalIndex, LevelType type = LevelType::Normal) {
  Level l;
  l.occupy = true;
  l.levelName = name;
  l.templateName = name + ".txt";
  l.originalIndex = originalIndex;
  l.type = type;
  l.exitDirection = type == LevelType::Final ? ExitDirection::None : ExitDirection::RightUp;
  return l;
}

// 18 slots (three rows); occupied slots get distinct names, templates and indices.
LevelMapScriptableObject Grid(std::initializer_list<int> occupied) {
  LevelMapScriptableObject c;
  c.list.resize(18);
  int k = 0;
  // Names follow the slot number but original indices follow the order of the list: Grid({1, 4,
  // 7}) gives L1, L4, L7 the indices 0, 1, 2.
  for (int i : occupied) c.list[i] = Occupied("L" + std::to_string(i), k++);
  return c;
}

}  // namespace

TEST(CatalogueTests, DuplicatesOnlyAmongOccupiedSlotsAndFirstPairReported) {
  auto c = Grid({1, 4, 7, 9, 12});
  c.list[0].templateName = "L1.txt";  // empty slots never count
  c.list[0].levelName = "L1";
  c.CheckDuplicateTemplate();
  c.CheckDuplicateLevelOriginalIndex();
  c.CheckDuplicateLevelName();
  EXPECT_EQ(c.templateDuplicateTest, "Template Duplicate Test: Passed");
  EXPECT_EQ(c.levelOriginalIndexDuplicateTest, "Level Original Index Duplicate Test: Passed");
  EXPECT_EQ(c.levelNameDuplicateTest, "Level Name Duplicate Test: Passed");

  // Plants two name clashes, slots 4 and 9 and slots 7 and 12; the verdict names only the pair
  // with the lower slots.
  c.list[9].levelName = c.list[4].levelName;
  c.list[12].levelName = c.list[7].levelName;
  c.list[12].templateName = c.list[7].templateName;
  c.list[9].originalIndex = c.list[4].originalIndex;
  c.CheckDuplicateTemplate();
  c.CheckDuplicateLevelOriginalIndex();
  c.CheckDuplicateLevelName();
  EXPECT_EQ(c.templateDuplicateTest, "Template Duplicate Test: Failed, [L7.txt] both in index 7 and index 12");
  EXPECT_EQ(c.levelOriginalIndexDuplicateTest,
            "Level Original Index Duplicate Test: Failed, same original index: [L4] in index 4 and index 9");
  EXPECT_EQ(c.levelNameDuplicateTest, "Level Name Duplicate Test: Failed, same name: [L4] in index 4 and index 9");
}

TEST(CatalogueTests, TwoLevelsWithoutTemplateAreAnIndexErrorAndKeepTheOpeningText) {
  auto c = Grid({1, 2});
  // Two blank templates equal each other, yet the check throws instead of reporting a pair, and
  // the field keeps only the text written before the comparison.
  c.list[1].templateName.clear();
  c.list[2].templateName.clear();
  EXPECT_THROW(c.CheckDuplicateTemplate(), CatalogueIndexError);
  EXPECT_EQ(c.templateDuplicateTest, "Template Duplicate Test:");
}

TEST(CatalogueTests, BranchOutAndLevelsRequire) {
  auto c = Grid({3, 10, 15});
  c.list[10].hasBranchOut = true;
  c.list[10].branchIndex = 15;
  // The link must be named from both ends. Slot 10 branches to 15, but 15 requires 3, and 3 has no
  // branch, so each check fails from its own side.
  c.list[15].levelsRequire = {3};
  c.CheckBranchOut();
  EXPECT_EQ(c.branchOutTest, "Branch Out Test: Failed, index 10 branch out is didn't find in index 15");
  c.CheckLevelsRequire();
  EXPECT_EQ(c.levelsRequireTest, "Levels Require Test: Failed, index 15 is didn't find the source in index 3");

  c.list[15].levelsRequire = {10};
  c.CheckBranchOut();
  c.CheckLevelsRequire();
  EXPECT_EQ(c.branchOutTest, "Branch Out Test: Passed");
  EXPECT_EQ(c.levelsRequireTest, "Levels Require Test: Passed");

  // Slot 40 lies beyond the 18 in the list, so the check throws and leaves its verdict unfinished.
  c.list[10].branchIndex = 40;
  EXPECT_THROW(c.CheckBranchOut(), CatalogueIndexError);
  EXPECT_EQ(c.branchOutTest, "Branch Out Test: ");
  c.list[15].levelsRequire = {-1};
  EXPECT_THROW(c.CheckLevelsRequire(), CatalogueIndexError);
}

TEST(CatalogueTests, ExitDirectionAndTypeCounts) {
  auto c = Grid({0, 1, 2, 3});
  c.list[2] = Occupied("S1", 2, LevelType::Secret);
  c.list[3] = Occupied("135", 3, LevelType::Final);
  c.CheckExitDirection();
  EXPECT_EQ(c.exitDirectionTest, "Exit Direction Test: Passed");
  // Only the Final level in slot 3 may go without an exit; the Secret one in slot 2 may not.
  c.list[2].exitDirection = ExitDirection::None;
  c.CheckExitDirection();
  EXPECT_EQ(c.exitDirectionTest, "Exit Direction Test: Failed, index 2 exit direction is none");
  c.CalcLevelTypeCounts();
  EXPECT_EQ(c.levelTypeCounts, "Level type counts: Normal = 2, Secret = 1, Final = 1, Total = 4");
}

TEST(CatalogueTests, NeighboursStayInRowsAndSkipSecretAndFinal) {
  // Rows are six slots wide, so the slots above and below differ by 6. Slot 7 links to 1 above and
  // 6 on its left, while 8 and 13 are empty.
  auto c = Grid({0, 1, 5, 6, 7, 11, 12});
  c.list[12].type = LevelType::Secret;
  c.UpdateAllNeighborLists();
  EXPECT_EQ(c.list[0].neighbor, (std::vector<int>{1, 6}));
  EXPECT_EQ(c.list[5].neighbor, (std::vector<int>{11})) << "column 5 never links to column 0 of the next row";
  EXPECT_EQ(c.list[6].neighbor, (std::vector<int>{0, 7})) << "the secret level below is not a neighbour";
  EXPECT_EQ(c.list[7].neighbor, (std::vector<int>{1, 6}));
  EXPECT_EQ(c.list[11].neighbor, (std::vector<int>{5}));
  EXPECT_TRUE(c.list[12].neighbor.empty()) << "secret levels keep what was authored";
}

TEST(CatalogueTests, StandardActionsTextAndOriginalIndex) {
  auto c = Grid({1, 2, 3});
  // A level's original index is the position of its template in this list, so L3 becomes 0, L1
  // becomes 1 and L2 becomes 2.
  c.originalLevels.list = {"L3.txt", "L1.txt", "L2.txt"};
  c.UpdateOriginalIndex();
  EXPECT_EQ(c.list[1].originalIndex, 1);
  EXPECT_EQ(c.list[3].originalIndex, 0);
  // Entries are picked by original index, not by slot: L1 takes entry 1, which is 8, and L3 takes
  // entry 0, which is 12. Blanks and the line end around 15 do no harm.
  c.levelStandardActionsTextAsset = "12,8, 15\n";
  c.SetupLevelStandardActions();
  EXPECT_EQ(c.list[1].standardActions, 8);
  EXPECT_EQ(c.list[2].standardActions, 15);
  EXPECT_EQ(c.list[3].standardActions, 12);

  // Slot 1 reads entry 1, the x, and throws before slot 3 is reached, so slot 3 keeps 12 instead
  // of taking 7.
  c.levelStandardActionsTextAsset = "7,x,9";
  EXPECT_THROW(c.SetupLevelStandardActions(), CatalogueIndexError);
  EXPECT_EQ(c.list[1].standardActions, 8) << "stops at the first bad entry in grid order";
  EXPECT_EQ(c.list[3].standardActions, 12);
  // One leading plus is accepted, but two signs in a row or an entry number past the end throw.
  EXPECT_EQ(LevelMapScriptableObject::ParseStandardActionsEntry(" -3 ,+4", 1), 4);
  EXPECT_THROW(LevelMapScriptableObject::ParseStandardActionsEntry("1,2", 5), CatalogueIndexError);
  EXPECT_THROW(LevelMapScriptableObject::ParseStandardActionsEntry("+-3", 0), CatalogueIndexError);
}

TEST(CatalogueTests, ClearNotOccupiedAndAddNewLevel) {
  auto c = Grid({1});
  c.list[4].levelName = "stale";
  c.list[4].hasBranchOut = true;
  c.list[4].neighbor = {3};
  c.ClearNotOccupiedIndexData();
  EXPECT_TRUE(c.list[4].levelName.empty());
  EXPECT_FALSE(c.list[4].hasBranchOut);
  EXPECT_TRUE(c.list[4].neighbor.empty());
  EXPECT_EQ(c.list[1].levelName, "L1");
  // Inserting at 1 puts an empty slot there and shifts L1 to slot 2, so the list grows from 18 to
  // 19.
  c.insertIndex = 1;
  c.AddNewLevel();
  EXPECT_EQ(c.list.size(), 19u);
  EXPECT_FALSE(c.list[1].occupy);
  EXPECT_EQ(c.list[2].levelName, "L1");
}

TEST(CatalogueFile, RoundTripsAndReportsBadFieldsWithTheirPlace) {
  auto c = Grid({1, 2});
  // The branch direction is a set of flags in an int, so two directions at once must survive the
  // round trip.
  c.list[1].branchDirection = static_cast<int>(ConnectionDirection::Up) | static_cast<int>(ConnectionDirection::Right);
  c.list[2].levelsRequire = {1};
  c.originalLevels.list = {"L1.txt", "L2.txt"};
  auto loaded = LoadCatalogueFromText(CatalogueToText(c), "cat.json");
  ASSERT_TRUE(loaded.readable);
  EXPECT_TRUE(loaded.problems.empty());
  ASSERT_EQ(loaded.catalogue.list.size(), 18u);
  EXPECT_EQ(loaded.catalogue.list[1].branchDirection, c.list[1].branchDirection);
  EXPECT_EQ(loaded.catalogue.list[2].levelsRequire, (std::vector<int>{1}));
  EXPECT_EQ(loaded.catalogue.list[2].exitDirection, ExitDirection::RightUp);
  // Comparing the two texts also covers the written fields not compared one by one above.
  EXPECT_EQ(CatalogueToText(loaded.catalogue), CatalogueToText(c));

  auto bad = LoadCatalogueFromText(
      R"({"list":[null,{"levelName":"1","type":"Huge","standardActions":"five","exitDirection":"Sideways"}]})", "cat.json");
  // 99999999999 does not fit a 32-bit int; that entry alone is dropped and the 1 before it stays.
  auto huge = LoadCatalogueFromText(R"({"list":[{"levelName":"1","neighbor":[1, 99999999999]}]})", "cat.json");
  EXPECT_EQ(huge.catalogue.list[0].neighbor, (std::vector<int>{1}));
  EXPECT_EQ(huge.problems.size(), 1u) << "an out-of-range neighbour is reported, not wrapped";
  // Bad fields fall back to defaults and leave the catalogue readable, unlike broken JSON below.
  ASSERT_TRUE(bad.readable);
  EXPECT_EQ(bad.catalogue.list[1].type, LevelType::Normal);
  EXPECT_EQ(bad.catalogue.list[1].standardActions, 0);
  ASSERT_EQ(bad.problems.size(), 3u);
  // Problems need not come in the order of the text: type is written first here but reported
  // second.
  EXPECT_EQ(bad.problems[0], "cat.json: /list/1/standardActions: expected an integer; using 0");
  EXPECT_NE(bad.problems[1].find("/list/1/type"), std::string::npos);

  auto broken = LoadCatalogueFromText("{\"list\": [", "cat.json");
  EXPECT_FALSE(broken.readable);
  ASSERT_EQ(broken.problems.size(), 1u);
  EXPECT_NE(broken.problems[0].find("cat.json: not valid JSON at byte"), std::string::npos);
}

TEST(CatalogueFile, NumbersTooLargeToHoldAreReportedNotThrown) {
  // 1e999 is well-formed JSON but exceeds the range of a double, so the whole text counts as
  // unreadable.
  auto r = LoadCatalogueFromText(R"({"list": [1e999]})", "cat.json");
  EXPECT_FALSE(r.readable);
  ASSERT_EQ(r.problems.size(), 1u);
  // Finding the prefix with rfind at position 0 tests that the message starts with it.
  EXPECT_EQ(r.problems[0].rfind("cat.json: not valid JSON", 0), 0u);
}
