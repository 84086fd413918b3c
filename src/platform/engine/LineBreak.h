#pragma once
// Breaking a text into lines that fit a width, for the text renderer and the dialogue's typewriter.
//
// Latin scripts break only at spaces, never inside a word (a word wider than the whole line is the one
// exception), and a paragraph's last line is never a single word left alone while the line above could
// give it company. CJK text may break between any two characters, but never before closing
// punctuation (。、，！？」』） ...) nor after opening punctuation (「『（ ...). A line feed always breaks.
// Inline markup ("<sprite=N>", "{[TOKEN]}") is one unbreakable unit; a line may break on either side
// of a picture.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// The width of a run of text without line feeds, in pixels.
using TextMeasure = std::function<int(std::string_view)>;

// The lines, as views into `text`, without the spaces and line feeds they were broken at. A width of
// 0 or less breaks at line feeds only.
std::vector<std::string_view> BreakLines(std::string_view text, int maxWidth, const TextMeasure& measure);
// The same into `out` (cleared first), for callers that break every frame without allocating.
void BreakLines(std::string_view text, int maxWidth, const TextMeasure& measure, std::vector<std::string_view>& out);

// The width of a run in a font of 8-pixel cells whose wide (CJK) characters take two cells and whose
// pictures take `pictureWidth`: the game's font, measured without the font.
int CellTextWidth(std::string_view text, int pictureWidth = 16);

// Characters for the typewriter: one per code point, one per markup unit.
std::size_t TextUnitCount(std::string_view text);
// The byte offset at which the first `units` characters end (the text's size when it has fewer).
std::size_t TextUnitOffset(std::string_view text, std::size_t units);
// The code point at pos (a broken sequence reads as U+FFFD), moving pos past it.
char32_t NextUtf8CodePoint(std::string_view text, std::size_t& pos);

}  // namespace engine
