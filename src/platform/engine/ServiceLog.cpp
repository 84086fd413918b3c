/*
 * Writes one log line to stderr, passing its length because a string_view need not end in a null.
 */
#include "platform/engine/ServiceLog.h"

#include <cstdio>

namespace engine {

void LogToStderr(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace engine
