/*
 * Holds the checks shared by readers of tile table files. ParseRoot applies the size and nesting
 * limits before parsing, and the value readers then turn single JSON values into cells, level
 * numbers and picture names. Bad input is reported by adding a line to the caller's problem list
 * and returning nullopt, so a caller can skip one entry and go on.
 */
#include "levelmap/RoadTileTableReader.h"

#include "platform/engine/TextFile.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/JsonNesting.h"
#include "platform/engine/JsonPointer.h"

using nlohmann::json;

void TileTableReader::Problem(const std::string& where, const std::string& what) const {
  // An empty where means the root, written as "/".
  problems.push_back(file + ": " + (where.empty() ? "/" : where) + ": " + what);
}

std::optional<json> TileTableReader::ParseRoot(const std::string& text) const {
  // The text may come straight from a caller rather than through ReadTileTableFile, so the size
  // limit is applied here too.
  if (text.size() > kTileTableMaxBytes) {
    problems.push_back(file + ": larger than " + std::to_string(kTileTableMaxBytes) + " bytes");
    return std::nullopt;
  }
  // Checked on the raw text, so that too deep a nesting is refused before the parser builds
  // anything.
  if (const auto deep = engine::JsonNestingProblem(text, kTileTableMaxDepth)) {
    problems.push_back(file + ": " + *deep);
    return std::nullopt;
  }
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    problems.push_back(file + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    return std::nullopt;
  } catch (const json::exception& e) {  // e.g. a number too large to hold
    problems.push_back(file + ": not valid JSON: " + e.what());
    return std::nullopt;
  }
  if (!root.is_object()) {
    problems.push_back(file + ": the table must be a JSON object");
    return std::nullopt;
  }
  return root;
}

std::optional<engine::TilePosition> TileTableReader::Position(const json& v, const std::string& where) const {
  auto coordinate = [](const json& c, int& out) {
    // The parser stores non-negative integers as unsigned. Comparing them unsigned matters for
    // huge values: 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass
    // the range check.
    if (c.is_number_unsigned()) {
      const std::uint64_t u = c.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(kTileTableMaxCoordinate)) return false;
      out = static_cast<int>(u);
      return true;
    }
    // Refuses anything but an integer, including 3.0, which JSON parsing stores as a
    // floating-point number.
    if (!c.is_number_integer()) return false;
    const std::int64_t x = c.get<std::int64_t>();
    if (x < -kTileTableMaxCoordinate || x > kTileTableMaxCoordinate) return false;
    out = static_cast<int>(x);
    return true;
  };
  engine::TilePosition p;
  if (v.is_array() && v.size() == 2 && coordinate(v[0], p.x) && coordinate(v[1], p.y)) return p;
  Problem(where, "expected a cell [x, y] of two integers between " + std::to_string(-kTileTableMaxCoordinate) + " and " +
                     std::to_string(kTileTableMaxCoordinate));
  return std::nullopt;
}

std::optional<int> TileTableReader::LevelKey(const std::string& key, const std::string& where) const {
  int out = 0;
  const char* end = key.data() + key.size();
  auto [p, ec] = std::from_chars(key.data(), end, out);
  // The whole key must be used up: "14x" stops at the x and is refused, as are "+14", " 14" and
  // numbers too large for an int. "-3" is accepted.
  if (!key.empty() && ec == std::errc() && p == end) return out;
  Problem(where, "the key must be a level number (a decimal integer)");
  return std::nullopt;
}

std::optional<std::string> TileTableReader::TileName(const json& v, const std::string& where) const {
  // Empty names are refused because an empty picture name stands for no tile.
  if (v.is_string() && !v.get_ref<const std::string&>().empty()) return v.get<std::string>();
  Problem(where, "expected a picture name (a non-empty string)");
  return std::nullopt;
}

std::optional<std::string> ReadTileTableFile(const std::string& path, std::vector<std::string>& problems) {
  engine::TextFile file = engine::ReadTextFile(path, kTileTableMaxBytes);
  if (!file.ok()) {
    problems.push_back(file.message);
    return std::nullopt;
  }
  // The move is explicit because a returned member, unlike a whole local variable, would otherwise
  // be copied.
  return std::move(file.text);
}

bool WriteTileTableFile(const std::string& path, const std::string& text, std::string* error) {
  return engine::WriteFileAtomically(path, text, error);
}

std::string TileTableKeyPointer(const std::string& key) { return "/dictionary/" + engine::JsonPointerPart(key); }
