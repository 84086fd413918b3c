#pragma once
// Where the services' log lines go. Tests install a sink to read them; the default writes to stderr.
#include <functional>
#include <string_view>
#include <utility>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

void LogToStderr(std::string_view line);

// The sink to use when none was given.
inline LogSink OrStderr(LogSink sink) { return sink ? std::move(sink) : LogSink(&LogToStderr); }

}  // namespace engine
