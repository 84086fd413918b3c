// Level files: any text parses without crashing; every error names the file and a real place; an
// accepted level is a closed rectangle of known cells whose large monsters are whole 2 by 2 blocks.
#include <algorithm>
#include <string>

#include "FuzzCheck.h"
#include "play/LevelFile.h"

namespace {

// Hands the fuzzer's bytes to ParseLevelFile and checks the result in two stages. The errors are
// checked whether or not the level was accepted. The grid is walked only when result.ok() holds,
// so those checks test what acceptance promises.
const std::string kSource = "fuzz.level";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const LevelFileResult result = ParseLevelFile(text, kSource);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const LevelFileError& e : result.errors) {
    FUZZ_CHECK(e.file == kSource, "an error names the file");
    FUZZ_CHECK(e.line >= 1 && e.line <= lines + 1, "an error names a line of the file (or the one after it)");
    FUZZ_CHECK(e.column >= 1, "an error names a column");
    FUZZ_CHECK(fuzz::StartsWith(e.ToString(), kSource + ":"), "the message starts with the file");
  }
  if (!result.ok()) return 0;

  const LevelFile& lv = result.level;
  FUZZ_CHECK(lv.Height() > 0 && lv.Width() > 0, "an accepted level has cells");
  int heroes = 0, goals = 0;
  for (int y = 0; y < lv.Height(); ++y) {
    FUZZ_CHECK(static_cast<int>(lv.rows[y].size()) == lv.Width(), "rows are all as wide");
    for (int x = 0; x < lv.Width(); ++x) {
      const char c = lv.Cell(x, y);
      FUZZ_CHECK(IsLevelLegendChar(c), "every cell is a known one");
      const bool border = x == 0 || y == 0 || x == lv.Width() - 1 || y == lv.Height() - 1;
      FUZZ_CHECK(!border || c == '#' || c == 'G', "the border is closed");
      heroes += c == '@';
      goals += c == 'G';
    }
  }
  FUZZ_CHECK(heroes == 1 && goals >= 1, "one hero and a goal");
  // Both probes lie outside rows, one to the left and one diagonally past the last corner, so Cell
  // must answer without indexing there.
  FUZZ_CHECK(lv.Cell(-1, 0) == '#' && lv.Cell(lv.Width(), lv.Height()) == '#', "outside the grid is wall");
  for (const GridCell& m : lv.largeMonsters) {
    for (int dy = 0; dy < 2; ++dy) {
      // With m at (3, 2) this reads (3, 2), (4, 2), (3, 3) and (4, 3).
      for (int dx = 0; dx < 2; ++dx) FUZZ_CHECK(lv.Cell(m.x + dx, m.y + dy) == 'L', "a large monster fills 2 by 2");
    }
  }
  return 0;
}
