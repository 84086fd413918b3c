/*
 * Splits a comma-separated solution into actions and turns them into numbered sprite tags, with
 * the count and the string built on the same parser so that they agree on what an action is.
 */
#include "screens/BestMovesPictures.h"

#include <vector>

namespace BestMovesPictures {

namespace {

int DirectionNumber(char c) {
  switch (c) {
    case 'U': return 0;
    case 'D': return 1;
    case 'L': return 2;
    case 'R': return 3;
    default: return -1;
  }
}

// The sprite numbers of the actions, in order.
std::vector<int> Pictures(std::string_view detail) {
  std::vector<int> out;
  std::size_t start = 0;
  while (start <= detail.size()) {
    // Without a further comma the end is clamped to the size, so start then becomes size + 1 and
    // the loop ends, even for an empty string.
    const std::size_t comma = std::min(detail.find(',', start), detail.size());
    const std::string_view code = detail.substr(start, comma - start);
    if (code.size() == 2 && code[0] >= '1' && code[0] <= '5' && DirectionNumber(code[1]) >= 0) {
      // The code 1R gives 100 + 10 + 3 = 113.
      out.push_back(100 + (code[0] - '0') * 10 + DirectionNumber(code[1]));
    }
    start = comma + 1;
  }
  return out;
}

}  // namespace

std::size_t ActionCount(std::string_view detail) { return Pictures(detail).size(); }

std::string FromActionsDetail(std::string_view detail, int capacity) {
  const std::vector<int> pictures = Pictures(detail);
  std::size_t shown = pictures.size();
  const bool cut = capacity > 0 && pictures.size() > static_cast<std::size_t>(capacity);
  // Two units are kept for the count: 14 actions at capacity 10 show 8 and "+6", while at capacity
  // 1 or 2 none are shown and the count covers them all.
  if (cut) shown = capacity > 2 ? static_cast<std::size_t>(capacity - 2) : 0;
  std::string out;
  for (std::size_t i = 0; i < shown; ++i) out += "<sprite=" + std::to_string(pictures[i]) + ">";
  if (cut) out += "+" + std::to_string(pictures.size() - shown);
  return out;
}

}  // namespace BestMovesPictures
