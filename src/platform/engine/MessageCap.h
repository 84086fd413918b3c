#pragma once
// Error output of one file, capped: a garbage file of megabytes must not print a line per byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::size_t kMaxMessagesPerFile = 20;

// Keeps the first `keep` of the messages from index `first` on (one file's) and replaces the rest with
// one line "FILE: N more problems not shown".
inline void CapMessages(std::vector<std::string>& messages, std::size_t first, std::string_view file,
                        std::size_t keep = kMaxMessagesPerFile) {
  if (first > messages.size() || messages.size() - first <= keep + 1) return;
  const std::size_t rest = messages.size() - first - keep;
  messages.resize(first + keep);
  messages.push_back(std::string(file) + ": " + std::to_string(rest) + " more problems not shown");
}

}  // namespace engine
