#pragma once
// Reading of the engine's JSON data files (animator controllers, state machines): whole-file reads and
// parsing with comments allowed, syntax errors placed by line and column.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// False when the file cannot be read (missing, a folder or device, no permission, too large); error then
// holds "PATH: why".
bool ReadDataFile(const std::string& path, std::string& text, std::string* error = nullptr);

// False on a syntax error or nesting too deep; error then reads "line L, column C: <what is wrong>".
bool ParseDataText(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace engine
