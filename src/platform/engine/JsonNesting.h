#pragma once
// A look at JSON text before it is parsed, so a hostile file cannot make the parser (or the parsed value's
// destructor) recurse deeply.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The byte at which the text first opens more than maxDepth arrays or objects; npos when it never does.
// Brackets inside strings do not count.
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
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace engine
