/*
 * Checks how level text becomes a level, or a list of errors that say where the text is wrong.
 * ParseLevelFile works on a string and LoadLevelFile on a path; both return a result holding a
 * level and its errors, and ok() is tested before the level is used. Cells count from 0 with y
 * going down, while error lines and columns count from 1. A table of bad texts drives the
 * rejection tests, and the later tests deal with files on disk, including ones refused before they
 * are parsed.
 */
#include "platform/engine/AtomicFile.h"
#include "platform/engine/TextFile.h"
#include "play/LevelFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include <cctype>
#include <string>

namespace {

TEST(LevelFile, ReadsHeaderGridAndLargeMonsters) {
  const auto r = ParseLevelFile(
      "; a comment\n"
      "name: 7\n"
      "exit: RightUp\n"
      "type: Secret\n"
      "notes: two by two\n"
      "grid:\n"
      "#######\n"
      "#@.LL.#\n"
      "#..LLm#\n"
      "####G##\n",
      "inline");
  ASSERT_TRUE(r.ok()) << r.errors.front().ToString();
  EXPECT_EQ(r.level.name, "7");
  EXPECT_EQ(r.level.exit, ExitDirection::RightUp);
  EXPECT_EQ(r.level.type, LevelType::Secret);
  EXPECT_EQ(r.level.Width(), 7);
  EXPECT_EQ(r.level.Height(), 4);
  // The column comes first and the row second, so this is the sixth character of the third row.
  EXPECT_EQ(r.level.Cell(5, 2), 'm');
  // Coordinates outside the grid read as wall, so callers may look at neighbours of a border cell.
  EXPECT_EQ(r.level.Cell(-1, 0), '#');
  ASSERT_EQ(r.level.largeMonsters.size(), 1u);
  // The four L cells make one monster, stored by its top left cell.
  EXPECT_EQ(r.level.largeMonsters[0], (GridCell{3, 1}));
  // The comment and the grid line are not header entries. The unknown key notes is kept in file
  // order instead of being rejected.
  ASSERT_EQ(r.level.header.size(), 4u);
  EXPECT_EQ(r.level.header[3], (std::pair<std::string, std::string>{"notes", "two by two"}));
  // Rows go down the page but y goes up in the scene, so the row number changes sign.
  EXPECT_EQ(LevelFile::CellPosition(3, 2), (engine::Vec2{3.0f, -2.0f}));
}

TEST(LevelFile, DefaultsAndLineEndings) {
  const auto r = ParseLevelFile("grid:\r\n####\r\n#@G#\r\n####\r\n\r\n", "crlf");
  ASSERT_TRUE(r.ok()) << r.errors.front().ToString();
  EXPECT_EQ(r.level.name, "");
  EXPECT_EQ(r.level.exit, ExitDirection::None);
  EXPECT_EQ(r.level.type, LevelType::Normal);
  // Comparing the last row shows two things: the carriage return is stripped from it, and the
  // blank line after the grid adds no row. A blank line between rows is an error instead.
  EXPECT_EQ(r.level.rows.back(), "####");
}

// Eight L cells could also be read as a square starting at column 2. The scan claims columns 1 and
// 2 first, which leaves columns 3 and 4 for the second monster.
TEST(LevelFile, TwoAdjacentSquaresGroupFromTheTopLeft) {
  const auto r = ParseLevelFile("grid:\n######\n#LLLL#\n#LLLL#\n#@..G#\n######\n", "f");
  ASSERT_TRUE(r.ok()) << r.errors.front().ToString();
  ASSERT_EQ(r.level.largeMonsters.size(), 2u);
  EXPECT_EQ(r.level.largeMonsters[0], (GridCell{1, 1}));
  EXPECT_EQ(r.level.largeMonsters[1], (GridCell{3, 1}));
}

// One bad text and the first error it must give. The text in what also becomes the test's name, so
// it has to stay unique after its spaces are replaced.
struct Rejection {
  const char* what;
  const char* text;
  // Counted from 1, header lines included. An error about the grid as a whole, such as a missing
  // hero, points at the grid line; a text without that line is reported one line past its end.
  int line;
  // Points at the offending character, or at the first missing or extra cell of a row: a row of 4
  // where 5 are needed gives column 5, a row of 6 gives column 6. In "type:  Bonus" the value
  // starts after two spaces, at column 8.
  int column;
  const char* messagePart;
};

// Every grid below is valid except for the one fault its row names.
const Rejection kRejections[] = {
    {"unknown character", "name: x\ngrid:\n#####\n#@?G#\n#####\n", 4, 3, "unknown character '?'"},
    {"control character", "grid:\n#####\n#@\tG#\n#####\n", 3, 3, "0x09"},
    {"row too short", "grid:\n#####\n#@G#\n#####\n", 3, 5, "row is 4 cells wide"},
    {"row too long", "grid:\n#####\n#@.G##\n#####\n", 3, 6, "row is 6 cells wide"},
    {"open border", "grid:\n#####\n.@.G#\n#####\n", 3, 1, "border cell '.'"},
    {"monster in the border", "grid:\n##m##\n#@.G#\n#####\n", 2, 3, "border cell 'm'"},
    {"no hero", "name: a\ngrid:\n#####\n#..G#\n#####\n", 2, 1, "no hero start"},
    {"two heroes", "grid:\n######\n#@.@G#\n######\n", 3, 4, "second hero start"},
    {"no goal", "grid:\n#####\n#@..#\n#####\n", 1, 1, "no goal"},
    {"single stairs", "grid:\n######\n#@.SG#\n######\n", 3, 4, "stairs come in pairs"},
    {"lone L", "grid:\n######\n#@L.G#\n######\n", 3, 3, "2 by 2"},
    {"L three cells", "grid:\n######\n#@LLG#\n#.L..#\n######\n", 3, 3, "2 by 2"},
    {"unknown exit", "exit: Sideways\ngrid:\n####\n#@G#\n####\n", 1, 7, "unknown exit direction 'Sideways'"},
    {"unknown type", "type:  Bonus\ngrid:\n####\n#@G#\n####\n", 1, 8, "unknown level type"},
    {"duplicate key", "name: a\nname: b\ngrid:\n####\n#@G#\n####\n", 2, 1, "duplicate header key 'name'"},
    {"empty name", "name:\ngrid:\n####\n#@G#\n####\n", 1, 6, "empty level name"},
    {"header without colon", "name 7\ngrid:\n####\n#@G#\n####\n", 1, 1, "without ':'"},
    {"no grid line", "name: 7\nexit: None\n", 3, 1, "no 'grid:' line"},
    {"empty grid", "name: 7\ngrid:\n\n", 2, 1, "no rows"},
    {"blank line inside", "grid:\n####\n\n#@G#\n####\n", 3, 1, "blank line inside the grid"},
    {"unknown look", "looks: bat, dragon\ngrid:\n######\n#@mmG#\n######\n", 1, 13, "unknown monster look 'dragon'"},
    {"look names are lower case", "looks: Bat\ngrid:\n#####\n#@mG#\n#####\n", 1, 8, "unknown monster look 'Bat'"},
    {"more looks than monsters", "looks: bat imp\ngrid:\n#####\n#@mG#\n#####\n", 1, 12, "2 looks for 1 monster"},
    {"fewer looks than monsters", "looks: bat\ngrid:\n######\n#@mmG#\n######\n", 1, 11, "1 look for 2 monsters"},
    {"looks line without a look", "looks: ,\ngrid:\n#####\n#@mG#\n#####\n", 1, 8, "names no look"},
};

class LevelFileRejection : public ::testing::TestWithParam<Rejection> {};

TEST_P(LevelFileRejection, NamesFileLineAndColumn) {
  const Rejection& c = GetParam();
  const auto r = ParseLevelFile(c.text, "levels/bad.txt");
  ASSERT_FALSE(r.ok()) << c.what;
  // The first error is the one compared, so further errors caused by the same text do not matter.
  const LevelFileError& e = r.errors.front();
  EXPECT_EQ(e.file, "levels/bad.txt") << c.what;
  EXPECT_EQ(e.line, c.line) << c.what << ": " << e.ToString();
  EXPECT_EQ(e.column, c.column) << c.what << ": " << e.ToString();
  EXPECT_NE(e.message.find(c.messagePart), std::string::npos) << c.what << ": " << e.ToString();
  EXPECT_EQ(e.ToString().rfind("levels/bad.txt:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelFileRejection, ::testing::ValuesIn(kRejections),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           // Test names may hold letters, digits and underscores, so "lone L"
                           // becomes lone_L. The cast is needed because isalnum is undefined for
                           // negative char values.
                           for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

// Large monsters wear no look, so only the 'm' cells count.
TEST(LevelFile, LooksNameTheMonstersInReadingOrder) {
  const auto named = ParseLevelFile(
      "looks: ghost,imp  bat\n"
      "grid:\n"
      "#######\n"
      "#@.LLm#\n"
      "#m.LL.#\n"
      "#m...G#\n"
      "#######\n",
      "looks");
  ASSERT_TRUE(named.ok()) << named.errors.front().ToString();
  // Commas and runs of spaces both separate names. The m cells are met at (5,1), (1,2) and (1,3),
  // and receive ghost, imp and bat as the numbers 3, 6 and 1.
  EXPECT_EQ(named.level.monsterLooks, (std::vector<int>{3, 6, 1}));

  const auto unnamed = ParseLevelFile("grid:\n#####\n#@mG#\n#####\n", "no looks");
  ASSERT_TRUE(unnamed.ok()) << unnamed.errors.front().ToString();
  // A level without a looks line leaves the list empty, so a default is not filled in at this
  // stage.
  EXPECT_TRUE(unnamed.level.monsterLooks.empty());
}

// Parsing goes on after an error, so a level can be corrected in one pass.
TEST(LevelFile, ReportsEveryFaultOfAGrid) {
  const auto r = ParseLevelFile("grid:\n#####\n#@L.#\n#@..#\n#####\n", "many");
  // A lone L, a second hero, no goal.
  ASSERT_EQ(r.errors.size(), 3u);
}

TEST(LevelFile, UnreadableFileIsAnErrorNotACrash) {
  const auto r = LoadLevelFile("/nonexistent/level.txt");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.errors.front().file, "/nonexistent/level.txt");
  EXPECT_EQ(r.errors.front().line, 0);
}

// What a level path can point at instead of a level: each refused before it is read, by name.
TEST(LevelFile, ThingsThatAreNotLevelFilesAreRefusedByName) {
  const engine::ScratchFolder scratch("level-file");
  const std::string big = (scratch.path() / "big.txt").string();
  // The limit's worth of wall characters plus the six bytes of the grid line puts the file just
  // over the limit. The stream is a temporary, closed at the end of the statement, so the data is
  // on disk before the file is opened again.
  std::ofstream(big) << "grid:\n" << std::string(engine::kMaxLevelFileBytes, '#');
  // The device would deliver zeros without end, so reading it first and checking the size
  // afterwards would not return.
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "is not a regular file (a device or a pipe)"},
      {scratch.path().string(), "is a directory, not a file"},
      {big, "is too large"},
  };
  for (const auto& [path, message] : cases) {
    const auto r = LoadLevelFile(path);
    ASSERT_EQ(r.errors.size(), 1u) << path;
    // The message follows the path directly, with no line and column between them.
    EXPECT_EQ(r.errors[0].ToString().rfind(path + ": " + message, 0), 0u) << r.errors[0].ToString();
  }
}

// A garbage file gives the first 20 problems and a count of the rest, not a line per byte.
TEST(LevelFile, AGarbageFileReportsTwentyProblemsAndACount) {
  const engine::ScratchFolder scratch("level-file");
  const std::string path = (scratch.path() / "garbage.txt").string();
  std::string garbage = "grid:\n#####\n";
  // The widths run from 3 to 9 while the first row is 5 wide, so most rows have a wrong width
  // besides the unknown Q. At least 500 problems arise, far above the 20 that are listed.
  for (int i = 0; i < 500; ++i) garbage += "#Q" + std::string(i % 7, '.') + "#\n";
  std::ofstream(path) << garbage;
  const auto r = LoadLevelFile(path);
  ASSERT_EQ(r.errors.size(), 21u);
  EXPECT_EQ(r.errors[0].file, path);
  EXPECT_NE(r.errors[20].ToString().find("more problems not shown"), std::string::npos) << r.errors[20].ToString();
}

TEST(LevelFile, LoadsAFixtureFromDisk) {
  const auto r = LoadLevelFile(std::string(TEST_DATA_DIR) + "/levels/play_door.txt");
  ASSERT_TRUE(r.ok()) << r.errors.front().ToString();
  // The name comes from the header and not from the file name, which has an underscore instead of
  // the hyphen.
  EXPECT_EQ(r.level.name, "play-door");
  EXPECT_EQ(r.level.Cell(7, 0), 'G');
}

}  // namespace
