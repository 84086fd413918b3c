/*
 * Formats slot positions and names for messages; the JSON library does the quoting and replaces
 * invalid UTF-8.
 */
#include "SlotText.h"

#include <nlohmann/json.hpp>

std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DescribeSlot(int index, const Level& level) {
  return "index " + std::to_string(index) + " (level " + Quoted(level.levelName) + ")";
}
