// Line breaking for Latin and CJK text, measured in the font's 8-pixel cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/LineBreak.h"

namespace {

std::vector<std::string> Lines(std::string_view text, int cells, int pictureWidth = 16) {
  const engine::TextMeasure measure = [pictureWidth](std::string_view s) { return engine::CellTextWidth(s, pictureWidth); };
  std::vector<std::string> out;
  for (std::string_view line : engine::BreakLines(text, cells * 8, measure)) out.emplace_back(line);
  return out;
}

using L = std::vector<std::string>;

TEST(LineBreak, LatinBreaksAtSpacesAndNeverLeavesAWordAlone) {
  struct Case {
    const char* text;
    int cells;
    L lines;
  };
  const Case cases[] = {
      {"the quick brown fox", 10, {"the quick", "brown fox"}},
      {"fits on one line", 40, {"fits on one line"}},
      // Greedy would leave "four" alone; "three" goes down with it.
      {"one two three four", 13, {"one two", "three four"}},
      // Two words only: a word per line is all that fits.
      {"wonderful adventure", 12, {"wonderful", "adventure"}},
      // No word is cut while a space can take the break, even with the spaces doubled.
      {"press  any key to go", 9, {"press", "any key", "to go"}},
      // A word wider than the line is the one thing that is cut.
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      // Line feeds always break; empty paragraphs stay; a carriage return goes with its feed.
      {"first\r\n\nsecond line here", 8, {"first", "", "second", "line", "here"}},
      // No line starts with the closing mark French sets after a space.
      {"Oui ou non ?", 10, {"Oui ou", "non ?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(c.text, c.cells), c.lines);
  }
}

TEST(LineBreak, CjkBreaksBetweenCharactersButNotBeforeClosingOrAfterOpeningMarks) {
  struct Case {
    const char* text;
    int cells;  // a CJK character takes two
    L lines;
  };
  const Case cases[] = {
      {"今日は晴れです", 10, {"今日は晴れ", "です"}},
      // The full stop may not begin a line: the character before it goes down too.
      {"ああああ。", 8, {"あああ", "あ。"}},
      {"あああ、いいい。", 8, {"あああ、", "いいい。"}},
      // An opening bracket stays with what it opens.
      {"あああ「い」", 8, {"あああ", "「い」"}},
      {"點擊按鈕！繼續", 8, {"點擊按", "鈕！繼續"}},
      // Latin inside CJK text is kept whole.
      {"按Enter键继续", 8, {"按Enter", "键继续"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(c.text, c.cells), c.lines);
  }
}

TEST(LineBreak, PicturesAreUnitsThatMayBreakOnEitherSide) {
  // Three 18-pixel pictures on a 40-pixel line: two, then one.
  EXPECT_EQ(Lines("<sprite=110><sprite=111><sprite=112>", 5, 18), (L{"<sprite=110><sprite=111>", "<sprite=112>"}));
  // A token is never cut.
  EXPECT_EQ(Lines("{[THIS_LEVEL_INDEX]}", 4), (L{"{[THIS_LEVEL_INDEX]}"}));
}

TEST(LineBreak, WidthsAndTypewriterUnits) {
  EXPECT_EQ(engine::CellTextWidth("ab"), 16);
  EXPECT_EQ(engine::CellTextWidth("日本"), 32);
  EXPECT_EQ(engine::CellTextWidth("a<sprite=4>", 18), 26);
  const std::string mixed = "a<sprite=4>日\n";
  EXPECT_EQ(engine::TextUnitCount(mixed), 4u);
  EXPECT_EQ(engine::TextUnitOffset(mixed, 2), 11u);
  EXPECT_EQ(engine::TextUnitOffset(mixed, 3), 14u);
  EXPECT_EQ(engine::TextUnitOffset(mixed, 99), mixed.size());
  // A cut sequence is one character and never reads past the end.
  EXPECT_EQ(engine::TextUnitCount("\xE6\x97"), 1u);
}

}  // namespace
