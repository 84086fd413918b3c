#include "platform/engine/StateDataText.h"

#include "platform/engine/JsonNesting.h"
#include "platform/engine/TextFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace engine {

bool ReadDataFile(const std::string& path, std::string& text, std::string* error) {
  TextFile file = ReadTextFile(path, kMaxDataFileBytes);
  if (!file.ok()) {
    if (error) *error = file.message;
    return false;
  }
  text = std::move(file.text);
  return true;
}

namespace {

// 1-based line and column of the last character the parser read; a line break read last counts as the
// end of the line it closes, which is where a reader looks.
void Locate(std::string_view text, std::size_t byte, std::size_t& line, std::size_t& column) {
  if (text.empty()) {
    line = 1;
    column = 1;
    return;
  }
  std::size_t last = byte == 0 ? 0 : std::min(byte, text.size()) - 1;
  while (last > 0 && (text[last] == '\n' || text[last] == '\r')) --last;
  line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < last && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  column = last - lineStart + 1;
}

}  // namespace

bool ParseDataText(std::string_view text, nlohmann::json& out, std::string& error) {
  if (const auto deep = JsonNestingProblem(text)) {
    error = *deep;
    return false;
  }
  try {
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    std::size_t line = 0;
    std::size_t column = 0;
    Locate(text, e.byte, line, column);
    // The library's own text starts with an id and its own position; keep only what is wrong.
    std::string what = e.what();
    std::size_t colon = what.find(": ", what.find("parse error"));
    if (colon != std::string::npos) what = what.substr(colon + 2);
    error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  } catch (const nlohmann::json::exception& e) {  // e.g. a number too large to hold
    error = e.what();
    return false;
  }
}

}  // namespace engine
