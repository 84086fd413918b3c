/*
 * Turns level text into a LevelFile and a list of errors, each with the place it was found.
 * Parser.Run splits the text into lines, reads the header up to "grid:", then the rows, and checks
 * the whole grid only if reading the rows added no error. Problems are collected rather than
 * thrown, so one pass can report many, and the level counts only when the list is empty. The
 * member fields carry places from the early steps to the later ones, so the steps must run in this
 * order. LoadLevelFile adds file reading and a limit on the number of messages.
 */
#include "play/LevelFile.h"

#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "dungeon/Legend.h"
#include "dungeon/MonsterLooks.h"

namespace {

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Printable ASCII is quoted, anything else becomes hex. The cast to unsigned char keeps a negative
// char from being sign-extended: byte C3 shows as 0xC3, which fits the buffer with its terminator.
std::string Shown(char c) {
  if (c >= 0x20 && c < 0x7f) return std::string("'") + c + "'";
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned char>(c));
  return buf;
}

// Serves for one Run, which moves result_ out to the caller. It holds views into the caller's
// text, so that text must outlive the call; whatever goes into the result is copied into strings.
class Parser {
 public:
  Parser(std::string_view text, std::string sourceName) : text_(text) { result_.level.sourceName = std::move(sourceName); }

  LevelFileResult Run() {
    SplitLines();
    std::size_t i = ReadHeader();
    // One past lines_.size() is the "not found" value, because lines_.size() itself is a valid
    // answer: it means "grid:" was the last line, and ReadGrid then reports a grid without rows.
    if (i == lines_.size() + 1) {
      Error(static_cast<int>(lines_.size()) + 1, 1, "no 'grid:' line: the header must end with it");
      return std::move(result_);
    }
    // Only errors added by ReadGrid hold back the structure check. A bad exit name in the header
    // still lets a missing hero start be reported in the same run.
    const std::size_t before = result_.errors.size();
    ReadGrid(i);
    // Counting and grouping cells only makes sense on a well-formed rectangle.
    if (result_.errors.size() == before) CheckStructure();
    return std::move(result_);
  }

 private:
  void Error(int line, int column, std::string message) {
    result_.errors.push_back({result_.level.sourceName, line, column, std::move(message)});
  }

  void SplitLines() {
    std::size_t start = 0;
    // Uses <= so that empty text and text ending in a newline produce a last empty line, which is
    // popped below. Setting start to end + 1 after the last line passes the size and ends the
    // loop.
    while (start <= text_.size()) {
      std::size_t end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.push_back(line);
      start = end + 1;
    }
    // A final newline does not start another line.
    if (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
  }

  // Returns the index of the first grid line, or lines_.size() + 1 when there is no "grid:" line.
  std::size_t ReadHeader() {
    LevelFile& lv = result_.level;
    bool seenName = false, seenExit = false, seenType = false, seenLooks = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const int lineNo = static_cast<int>(i) + 1;
      std::string_view raw = lines_[i];
      std::string_view line = TrimRight(raw);
      // A ';' marks a comment only in the first column; lines holding nothing but blanks are
      // skipped too.
      if (TrimLeft(line).empty() || line.front() == ';') continue;
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos) {
        Error(lineNo, 1, "header line without ':' (expected 'key: value' or 'grid:')");
        continue;
      }
      // Only the right side of the key is trimmed, so an indented " exit" does not match "exit"
      // and is just stored in the header list.
      const std::string_view key = TrimRight(line.substr(0, colon));
      // The index of the value's first character: past the colon, plus the blanks that TrimLeft
      // drops. For "exit:  Up" the colon is at 4 and two blanks follow, so this is 7 and the
      // column shown is 8.
      const std::size_t valueStart = colon + 1 + (line.size() - colon - 1 - TrimLeft(line.substr(colon + 1)).size());
      const std::string_view value = TrimLeft(line.substr(colon + 1));
      const int valueColumn = static_cast<int>(valueStart) + 1;
      if (key.empty()) {
        Error(lineNo, 1, "header line without a key");
        continue;
      }
      // A stray value is reported but the grid is still read, so errors in the rows turn up in the
      // same pass.
      if (key == "grid") {
        if (!value.empty()) Error(lineNo, valueColumn, "'grid:' takes no value; the rows follow on the next lines");
        return i + 1;
      }
      lv.header.emplace_back(std::string(key), std::string(value));
      // Reports a repeated key without stopping: the later value still replaces the earlier one,
      // but the error already makes the result not ok.
      auto once = [&](bool& seen) {
        if (seen) Error(lineNo, 1, "duplicate header key '" + std::string(key) + "'");
        seen = true;
      };
      if (key == "name") {
        once(seenName);
        if (value.empty()) Error(lineNo, valueColumn, "empty level name");
        lv.name = std::string(value);
      } else if (key == "exit") {
        once(seenExit);
        if (auto d = ParseExitDirection(value)) {
          lv.exit = *d;
        } else {
          Error(lineNo, valueColumn,
                "unknown exit direction '" + std::string(value) +
                    "' (None, UpLeft, UpRight, DownLeft, DownRight, LeftUp, LeftDown, RightUp, RightDown)");
        }
      } else if (key == "type") {
        once(seenType);
        if (auto t = ParseLevelType(value)) {
          lv.type = *t;
        } else {
          Error(lineNo, valueColumn, "unknown level type '" + std::string(value) + "' (Normal, Secret, Final)");
        }
      } else if (key == "looks") {
        once(seenLooks);
        ReadLooks(lineNo, valueColumn, value);
      }
    }
    return lines_.size() + 1;
  }

  // Words separated by spaces or commas; each must name a look. The count is checked against the grid.
  void ReadLooks(int lineNo, int valueColumn, std::string_view value) {
    LevelFile& lv = result_.level;
    looksLine_ = lineNo;
    // The column just past the value's last character, where CheckLookCount points when names are
    // missing.
    looksEndColumn_ = valueColumn + static_cast<int>(value.size());
    lv.monsterLooks.clear();
    looksColumns_.clear();
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    for (std::size_t i = 0; i < value.size();) {
      if (separator(value[i])) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < value.size() && !separator(value[end])) ++end;
      const std::string_view word = value.substr(i, end - i);
      const int column = valueColumn + static_cast<int>(i);
      // Recorded for unknown names as well, so this list counts the words written while
      // monsterLooks holds only those that parsed. The two have equal length as long as
      // looksReadable_ stays true.
      looksColumns_.push_back(column);
      if (auto look = MonsterLooks::Parse(word)) {
        lv.monsterLooks.push_back(*look);
      } else {
        // Switches off the count check, so a misspelled name does not also cause a complaint about
        // the number of looks.
        looksReadable_ = false;
        Error(lineNo, column, "unknown monster look '" + std::string(word) + "' (" + MonsterLooks::NameList() + ")");
      }
      i = end;
    }
    if (looksColumns_.empty()) {
      looksReadable_ = false;
      Error(lineNo, valueColumn, "'looks:' names no look: give one for each monster 'm', in reading order");
    }
  }

  // `first` is the 0-based index of the line after "grid:", which equals the 1-based number of the
  // "grid:" line itself. That is why it can be used directly as the place for errors about the
  // whole grid.
  void ReadGrid(std::size_t first) {
    LevelFile& lv = result_.level;
    int blankLine = 0;  // the first blank line seen after rows began, if any
    bool blankReported = false;
    for (std::size_t i = first; i < lines_.size(); ++i) {
      const int lineNo = static_cast<int>(i) + 1;
      std::string_view line = lines_[i];
      if (!line.empty() && line.front() == ';') continue;
      if (TrimRight(line).empty()) {
        // Only remembered here, because blank lines after the last row are allowed. It becomes an
        // error once another row follows, and only the first such gap is reported.
        if (!lv.rows.empty() && blankLine == 0) blankLine = lineNo;
        continue;
      }
      if (blankLine != 0 && !blankReported) {
        Error(blankLine, 1, "blank line inside the grid");
        blankReported = true;
      }
      // Rows are not trimmed, so a trailing space counts as a cell, both here and in the width.
      for (std::size_t x = 0; x < line.size(); ++x) {
        if (!IsLevelLegendChar(line[x])) Error(lineNo, static_cast<int>(x) + 1, "unknown character " + Shown(line[x]));
      }
      if (!lv.rows.empty() && line.size() != lv.rows.front().size()) {
        const std::size_t w = lv.rows.front().size();
        // Points at the first missing or first surplus cell: with a first row of 9, a row of 7 is
        // reported at column 8 and a row of 11 at column 10.
        Error(lineNo, static_cast<int>(std::min(line.size(), w)) + 1,
              "row is " + std::to_string(line.size()) + " cells wide, the first row " + std::to_string(w));
      }
      lv.rows.emplace_back(line);
      // Grows in step with lv.rows. Comment and blank lines are skipped, so a row's line number
      // cannot be worked out from its y alone.
      rowLines_.push_back(lineNo);
    }
    if (lv.rows.empty()) Error(static_cast<int>(first), 1, "the grid has no rows");
    gridLine_ = static_cast<int>(first);
  }

  int LineOf(int y) const { return rowLines_[static_cast<std::size_t>(y)]; }

  // Needs at least one row and equal widths, which an error-free ReadGrid ensures; otherwise the
  // indexing by w and h could run past a row.
  void CheckStructure() {
    LevelFile& lv = result_.level;
    const int w = lv.Width(), h = lv.Height();
    int heroes = 0, goals = 0, stairs = 0, monsters = 0;
    GridCell firstHero{}, onlyStairs{};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const char c = lv.rows[y][x];
        const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        if (border && c != '#' && c != 'G') {
          Error(LineOf(y), x + 1, "border cell " + Shown(c) + " must be a wall '#' or the goal 'G': levels are closed by walls");
        }
        if (c == '@') {
          if (heroes++ == 0) {
            firstHero = {x, y};
          } else {
            Error(LineOf(y), x + 1,
                  "a second hero start '@' (the first is at line " + std::to_string(LineOf(firstHero.y)) + ", column " +
                      std::to_string(firstHero.x + 1) + ")");
          }
        }
        if (c == 'G') ++goals;
        if (c == 'm') ++monsters;
        // The && lets the count grow only on an 'S', and the cell is kept only for the first one.
        if (c == 'S' && stairs++ == 0) onlyStairs = {x, y};
      }
    }
    if (heroes == 0) Error(gridLine_, 1, "no hero start '@' in the grid");
    if (goals == 0) Error(gridLine_, 1, "no goal 'G' in the grid");
    if (stairs == 1) Error(LineOf(onlyStairs.y), onlyStairs.x + 1, "a single stairs 'S': stairs come in pairs");
    CheckLookCount(monsters);
    GroupLargeMonsters();
  }

  // Compares the number of names with the number of 'm' cells, and stays silent without a `looks:`
  // line or when a name was unreadable. With 3 looks for 2 monsters the error points at
  // looksColumns_[2], the third name.
  void CheckLookCount(int monsters) {
    const int looks = static_cast<int>(looksColumns_.size());
    if (looksLine_ == 0 || !looksReadable_ || looks == monsters) return;
    const std::string what = std::to_string(looks) + (looks == 1 ? " look" : " looks") + " for " +
                             std::to_string(monsters) + (monsters == 1 ? " monster" : " monsters") +
                             " 'm': give one look for each, in reading order";
    // A surplus is shown at its first extra name, a shortage at the end of the line.
    Error(looksLine_, looks > monsters ? looksColumns_[static_cast<std::size_t>(monsters)] : looksEndColumn_, what);
  }

  // Scans in reading order, so an unclaimed 'L' can only be the top-left cell of its block. Two
  // rows of "LLLL" give blocks at (0,0) and (2,0). With two rows of "LLL" the third column is left
  // over and each of its cells gets its own error.
  void GroupLargeMonsters() {
    LevelFile& lv = result_.level;
    const int w = lv.Width(), h = lv.Height();
    // Holds char because `at` returns a reference to an element, which a vector of bool cannot
    // give.
    std::vector<char> claimed(static_cast<std::size_t>(w * h), 0);
    auto at = [&](int x, int y) -> char& { return claimed[static_cast<std::size_t>(y * w + x)]; };
    auto freeL = [&](int x, int y) { return x < w && y < h && lv.rows[y][x] == 'L' && !at(x, y); };
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (lv.rows[y][x] != 'L' || at(x, y)) continue;
        if (freeL(x + 1, y) && freeL(x, y + 1) && freeL(x + 1, y + 1)) {
          at(x, y) = at(x + 1, y) = at(x, y + 1) = at(x + 1, y + 1) = 1;
          lv.largeMonsters.push_back({x, y});
        } else {
          at(x, y) = 1;
          Error(LineOf(y), x + 1, "'L' that is not part of a complete 2 by 2 large monster");
        }
      }
    }
  }

  std::string_view text_;
  std::vector<std::string_view> lines_;
  std::vector<int> rowLines_;
  int gridLine_ = 0;
  int looksLine_ = 0;  // 0 when there is no `looks:` line
  int looksEndColumn_ = 0;
  std::vector<int> looksColumns_;  // of each name on the line
  bool looksReadable_ = true;
  LevelFileResult result_;
};

}  // namespace

std::string LevelFileError::ToString() const {
  // No place when the file could not be read at all.
  if (line == 0) return file + ": " + message;
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

char LevelFile::Cell(int x, int y) const {
  // y is tested before rows[y] is touched, and x against that row's own width, so uneven rows can
  // be read too.
  if (y < 0 || y >= Height() || x < 0 || x >= static_cast<int>(rows[y].size())) return '#';
  return rows[y][x];
}

bool IsLevelLegendChar(char c) { return Legend::IsCell(c); }

LevelFileResult ParseLevelFile(std::string_view text, std::string sourceName) {
  return Parser(text, std::move(sourceName)).Run();
}

LevelFileResult LoadLevelFile(const std::string& path) {
  const engine::TextFile file = engine::ReadTextFile(path, engine::kMaxLevelFileBytes);
  if (!file.ok()) {
    LevelFileResult r;
    r.level.sourceName = path;
    // ToString puts the path in front again, so the path and the two characters after it are cut
    // from the message. The message must be at least that long, or substr throws.
    r.errors.push_back({path, 0, 0, file.message.substr(path.size() + 2)});
    return r;
  }
  LevelFileResult r = ParseLevelFile(file.text, path);
  // The + 1 avoids replacing a single message with a summary line that takes just as much room.
  // With two over the limit, the last two give way to "2 more problems not shown".
  if (r.errors.size() > engine::kMaxMessagesPerFile + 1) {
    // A garbage file must not print a line per byte; the count stands in for the rest.
    const std::size_t rest = r.errors.size() - engine::kMaxMessagesPerFile;
    r.errors.resize(engine::kMaxMessagesPerFile);
    r.errors.push_back({path, 0, 0, std::to_string(rest) + " more problems not shown"});
  }
  return r;
}
