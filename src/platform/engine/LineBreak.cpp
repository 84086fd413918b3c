#include "platform/engine/LineBreak.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3040 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Never at the start of a line.
bool IsClosing(char32_t c) {
  switch (c) {
    case U'。': case U'、': case U'，': case U'．': case U'！': case U'？': case U'：': case U'；':
    case U'」': case U'』': case U'）': case U'】': case U'〕': case U'〉': case U'》': case U'］': case U'｝':
    case U'・': case U'ー': case U'…': case U'‥': case U'〜': case U'～': case U'ゝ': case U'ゞ': case U'々':
    case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ': case U'ょ':
    case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ':
    case U'.': case U',': case U'!': case U'?': case U':': case U';': case U')': case U']': case U'}':
    case U'"': case U'\'': case U'”': case U'’':
      return true;
    default:
      return false;
  }
}

// Never at the end of a line.
bool IsOpening(char32_t c) {
  switch (c) {
    case U'「': case U'『': case U'（': case U'【': case U'〔': case U'〈': case U'《': case U'［': case U'｛':
    case U'(': case U'[': case U'{': case U'“': case U'‘':
      return true;
    default:
      return false;
  }
}

// One unit of the text: a code point or a markup run.
struct Unit {
  std::size_t begin = 0;
  std::size_t end = 0;
  char32_t cp = 0;       // 0 for markup
  bool picture = false;  // "<sprite=...>"
};

// The markup run starting at pos, or 0.
std::size_t MarkupLength(std::string_view s, std::size_t pos) {
  if (s.compare(pos, 8, "<sprite=") == 0) {
    const std::size_t close = s.find('>', pos);
    return close == std::string_view::npos ? 0 : close + 1 - pos;
  }
  if (s.compare(pos, 2, "{[") == 0) {
    const std::size_t close = s.find("]}", pos);
    return close == std::string_view::npos ? 0 : close + 2 - pos;
  }
  return 0;
}

Unit NextUnit(std::string_view s, std::size_t pos) {
  Unit u;
  u.begin = pos;
  if (const std::size_t n = MarkupLength(s, pos)) {
    u.end = pos + n;
    u.picture = s[pos] == '<';
    return u;
  }
  u.cp = NextUtf8CodePoint(s, pos);
  u.end = pos;
  return u;
}

bool IsSpace(const Unit& u) { return u.cp == U' ' || u.cp == U'\t' || u.cp == 0x3000; }

// Whether a line may end between a and b (neither a space).
bool MayBreakBetween(const Unit& a, const Unit& b) {
  if (b.cp != 0 && IsClosing(b.cp)) return false;
  if (a.cp != 0 && IsOpening(a.cp)) return false;
  const bool aBreaks = a.picture || (a.cp != 0 && IsWide(a.cp));
  const bool bBreaks = b.picture || (b.cp != 0 && IsWide(b.cp));
  return aBreaks || bBreaks;
}

// Breaks one paragraph (no line feeds) greedily; appends its lines.
void BreakParagraph(std::string_view text, std::size_t from, std::size_t to, int maxWidth, const TextMeasure& measure,
                    std::vector<std::string_view>& out) {
  thread_local std::vector<Unit> units;  // kept between calls: steady frames do not allocate
  units.clear();
  for (std::size_t pos = from; pos < to;) {
    units.push_back(NextUnit(text, pos));
    if (units.back().end > to) units.back().end = to;
    pos = units.back().end;
  }
  const std::size_t first = out.size();
  std::size_t i = 0;
  while (i < units.size() && IsSpace(units[i])) ++i;  // a leading space of a wrapped line is dropped
  if (i == units.size()) {
    out.push_back(text.substr(from, 0));
    return;
  }
  while (i < units.size()) {
    const std::size_t lineBegin = units[i].begin;
    std::size_t lineEnd = units[i].end;  // at least one unit per line
    std::size_t next = i + 1;            // first unit after the break
    std::size_t bestEnd = 0, bestNext = 0;
    bool haveBreak = false;
    std::size_t j = i + 1;
    for (; j < units.size(); ++j) {
      const Unit& u = units[j];
      if (IsSpace(u)) {
        // The break before a run of spaces, if the line up to here fits.
        std::size_t k = j;
        while (k < units.size() && IsSpace(units[k])) ++k;
        if (k == units.size()) break;
        if (!IsSpace(units[j - 1]) && (units[k].cp == 0 || !IsClosing(units[k].cp))) {
          bestEnd = units[j - 1].end;
          bestNext = k;
          haveBreak = true;
        }
        continue;
      }
      if (!IsSpace(units[j - 1]) && MayBreakBetween(units[j - 1], u)) {
        bestEnd = units[j - 1].end;
        bestNext = j;
        haveBreak = true;
      }
      if (measure(text.substr(lineBegin, u.end - lineBegin)) > maxWidth) break;
      lineEnd = u.end;
      next = j + 1;
    }
    if (j >= units.size()) {
      // The rest fits.
      std::size_t end = units.back().end;
      while (end > lineBegin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
      out.push_back(text.substr(lineBegin, end - lineBegin));
      break;
    }
    if (haveBreak) {
      lineEnd = bestEnd;
      next = bestNext;
    } else {
      // One word wider than the line: it is cut where it overflows. Trailing spaces are skipped.
      while (next < units.size() && IsSpace(units[next])) ++next;
    }
    out.push_back(text.substr(lineBegin, lineEnd - lineBegin));
    i = next;
  }

  // No lone word on the last line: the line above gives up its last word when both then fit.
  if (out.size() - first < 2) return;
  std::string_view& last = out.back();
  std::string_view& above = out[out.size() - 2];
  if (last.find(' ') != std::string_view::npos) return;
  const std::size_t space = above.rfind(' ');
  if (space == std::string_view::npos || space == 0) return;
  // Only text that breaks at spaces (a CJK line has no lone words to strand).
  const std::string_view moved = above.substr(space + 1);
  const std::size_t mergedBegin = static_cast<std::size_t>(moved.data() - text.data());
  const std::size_t mergedEnd = static_cast<std::size_t>(last.data() - text.data()) + last.size();
  const std::string_view merged = text.substr(mergedBegin, mergedEnd - mergedBegin);
  if (measure(merged) > maxWidth) return;
  std::string_view shortened = above.substr(0, space);
  while (!shortened.empty() && shortened.back() == ' ') shortened.remove_suffix(1);
  if (shortened.find(' ') == std::string_view::npos) return;  // it would only strand the line above
  above = shortened;
  last = merged;
}

}  // namespace

char32_t NextUtf8CodePoint(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

std::vector<std::string_view> BreakLines(std::string_view text, int maxWidth, const TextMeasure& measure) {
  std::vector<std::string_view> out;
  BreakLines(text, maxWidth, measure, out);
  return out;
}

void BreakLines(std::string_view text, int maxWidth, const TextMeasure& measure, std::vector<std::string_view>& out) {
  out.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t feed = std::min(text.find('\n', start), text.size());
    std::size_t end = feed;
    if (end > start && text[end - 1] == '\r') --end;
    if (maxWidth <= 0 || !measure || measure(text.substr(start, end - start)) <= maxWidth) {
      out.push_back(text.substr(start, end - start));
    } else {
      BreakParagraph(text, start, end, maxWidth, measure, out);
    }
    if (feed >= text.size()) break;
    start = feed + 1;
  }
}

int CellTextWidth(std::string_view text, int pictureWidth) {
  int w = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const Unit u = NextUnit(text, pos);
    pos = u.end;
    if (u.picture) {
      w += pictureWidth;
    } else if (u.cp == 0) {
      w += 8 * static_cast<int>(u.end - u.begin);
    } else if (u.cp != U'\n' && u.cp != U'\r') {
      w += IsWide(u.cp) ? 16 : 8;
    }
  }
  return w;
}

std::size_t TextUnitCount(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size(); ++n) pos = NextUnit(text, pos).end;
  return n;
}

std::size_t TextUnitOffset(std::string_view text, std::size_t units) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < units && pos < text.size(); ++n) pos = NextUnit(text, pos).end;
  return pos;
}

}  // namespace engine
