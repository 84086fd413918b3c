#pragma once
// A look at JSON text before it is parsed, so a hostile file cannot make the parser (or the parsed value's
// destructor) recurse deeply.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The nesting every JSON reader of the game accepts; its own files nest at most 6 deep.
inline constexpr int kMaxJsonDepth = 64;

// The byte at which the text first opens more than maxDepth arrays or objects; npos when it never does.
// Brackets inside strings and comments do not count.
inline std::size_t FirstTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
      // Comments (where a reader allows them) hide brackets from the parser, so from the count too. A
      // strict reader stops at the '/' anyway.
      const bool line = text[i + 1] == '/';
      const std::size_t end = line ? text.find('\n', i + 2) : text.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = line ? end : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

// "line L, column C" of a byte of text, both from 1.
inline std::string TextPlace(std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "line L, column C: nested deeper than N levels" when the text nests too deep; nullopt otherwise.
inline std::optional<std::string> JsonNestingProblem(std::string_view text, int maxDepth = kMaxJsonDepth) {
  const std::size_t at = FirstTooDeep(text, maxDepth);
  if (at == std::string_view::npos) return std::nullopt;
  return TextPlace(text, at) + ": nested deeper than " + std::to_string(maxDepth) + " levels";
}

}  // namespace engine
