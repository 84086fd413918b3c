/*
 * Breaks messages into lines by measured pixel width and draws them as a full screen or as a
 * framed panel. Both drawing methods pass their texts through Wrap, then move down one line height
 * per line. While the text renderer is not open, DrawFatal leaves just a cleared screen and
 * DrawPanel draws nothing.
 */
#include "NoticeCard.h"

#include <algorithm>

namespace dungeon_app {

namespace {

constexpr engine::Color kTitle{0.96f, 0.82f, 0.31f, 1};
constexpr engine::Color kBody{0.9f, 0.88f, 0.95f, 1};
constexpr engine::Color kHint{0.6f, 0.58f, 0.68f, 1};
constexpr int kMargin = 8;
constexpr std::size_t kMaxFatalLines = 10;

// Where the next UTF-8 character starts, so a line is never cut inside one.
std::size_t NextChar(const std::string& s, std::size_t i) {
  // The byte at i is passed unconditionally, then the continuation bytes (10xxxxxx) after it, so a
  // two-byte character moves i on by two.
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

// Fills each line greedily. With room for five equally wide characters, "ab cd ef" gives "ab cd",
// then "ef". Empty text gives no lines.
std::vector<std::string> NoticeCard::Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    // The next word with the space before it.
    std::size_t end = text.find(' ', i + 1);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(i, end - i);
    if (text_->MeasureWidth(line + word) <= width) {
      line += word;
      i = end;
      continue;
    }
    // The word stays unconsumed and is tried again on an empty line, without its leading space.
    if (!line.empty()) {
      lines.push_back(line);
      line.clear();
      if (text[i] == ' ') ++i;
      continue;
    }
    // A word longer than the line: as much of it as fits (at least one character).
    std::size_t cut = NextChar(text, i);
    while (cut < end && text_->MeasureWidth(text.substr(i, NextChar(text, cut) - i)) <= width) cut = NextChar(text, cut);
    // At least one character is taken even if it is wider than the line, so the loop always
    // advances. The rest of the word goes through the next pass, where it can share a line with
    // the words after it.
    lines.push_back(text.substr(i, cut - i));
    i = cut;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void NoticeCard::DrawFatal(SDL_Renderer* renderer, const std::vector<std::string>& problems) {
  SDL_SetRenderDrawColor(renderer, 9, 8, 13, 255);
  SDL_RenderClear(renderer);
  if (!text_->IsOpen()) return;
  const int width = canvas_.width - 2 * kMargin;
  const int step = text_->LineHeight();
  int y = kMargin;
  for (const std::string& line : Wrap("The game cannot start: its data is broken.", width)) {
    text_->Draw(line, kMargin, y, kTitle);
    y += step;
  }
  y += step / 2;
  std::size_t shown = 0;
  for (const std::string& p : problems) {
    for (const std::string& line : Wrap(p, width)) {
      // The break leaves just the inner loop, but neither count nor y goes back, so later problems
      // draw nothing either. The height limit keeps room for the closing hint: with a canvas 270
      // high and a step of 12, the last line may start at 234 and ends at 246, above the hint at
      // 250.
      if (shown == kMaxFatalLines || y > canvas_.height - 3 * step) break;
      text_->Draw(line, kMargin, y, kBody);
      y += step;
      ++shown;
    }
  }
  text_->Draw("Any key closes the game.", kMargin, canvas_.height - kMargin - step, kHint);
}

void NoticeCard::DrawPanel(SDL_Renderer* renderer, const std::string& title, const std::string& text, int y) {
  if (!text_->IsOpen()) return;
  // One margin outside the box and one inside it, on both sides.
  const int width = canvas_.width - 4 * kMargin;
  const std::vector<std::string> titleLines = Wrap(title, width);
  const std::vector<std::string> lines = Wrap(text, width);
  const int step = text_->LineHeight();
  // The extra margin is split into half above the first line and half below the last.
  const int height = step * static_cast<int>(titleLines.size() + lines.size()) + kMargin;
  // The inner max keeps the upper bound from going below zero, which std::clamp does not allow; a
  // panel taller than the canvas starts at the top.
  y = std::clamp(y, 0, std::max(0, canvas_.height - height));
  // Without blending the fill's alpha of 235 would have no effect and the picture beneath would
  // not show through.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 20, 18, 28, 235);
  const SDL_Rect box{kMargin, y, canvas_.width - 2 * kMargin, height};
  SDL_RenderFillRect(renderer, &box);
  SDL_SetRenderDrawColor(renderer, 138, 122, 90, 255);
  SDL_RenderDrawRect(renderer, &box);
  int line = y + kMargin / 2;
  for (std::size_t i = 0; i < titleLines.size(); ++i) {
    text_->Draw(titleLines[i], 2 * kMargin, line, kTitle);
    line += step;
  }
  for (const std::string& l : lines) {
    text_->Draw(l, 2 * kMargin, line, kBody);
    line += step;
  }
}

}  // namespace dungeon_app
