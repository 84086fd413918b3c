/*
 * Replaces tokens in one pass from left to right, copying the plain text between them. An unknown
 * token, or any token when lookup is an empty function, is copied as written.
 */
#include "platform/engine/TextTokens.h"

namespace engine {

std::string SubstituteTextTokens(std::string_view text, const TokenLookup& lookup) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find(kTokenOpen, pos);
    if (open == std::string_view::npos) break;
    const std::size_t nameStart = open + kTokenOpen.size();
    const std::size_t close = text.find(kTokenClose, nameStart);
    if (close == std::string_view::npos) break;
    // "{[A {[B]}": the inner opening is the token; the outer one is plain text.
    const std::size_t reopen = text.find(kTokenOpen, nameStart);
    // Without a further opening reopen is npos, the largest value, so this test fails.
    if (reopen < close) {
      out.append(text, pos, reopen - pos);
      pos = reopen;
      continue;
    }
    out.append(text, pos, open - pos);
    const std::string_view name = text.substr(nameStart, close - nameStart);
    const std::string* value = lookup ? lookup(name) : nullptr;
    if (value) {
      out += *value;
    } else {
      out.append(text, open, close + kTokenClose.size() - open);
    }
    pos = close + kTokenClose.size();
  }
  // Copies what follows the last token, including an opening that is never closed; at the end of
  // the text this adds nothing.
  out.append(text, pos, std::string_view::npos);
  return out;
}

}  // namespace engine
