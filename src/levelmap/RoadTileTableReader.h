#pragma once
// The reading rules that the road and the zone tables share: what a file may be before it is parsed
// (a regular file, not too big, not nested too deep), and the checked reading of their common fields.
// Every fault becomes one problem "FILE: /json/pointer: what"; nothing here throws.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/TileLayer.h"

inline constexpr std::size_t kTileTableMaxBytes = 1 << 20;
inline constexpr int kTileTableMaxDepth = 16;
// Cells lie within this distance of the origin, so boxes and sizes never overflow.
inline constexpr int kTileTableMaxCoordinate = 1 << 20;
inline constexpr std::size_t kTileTableMaxBoxCells = 1 << 18;

struct TileTableReader {
  const std::string& file;
  std::vector<std::string>& problems;

  void Problem(const std::string& where, const std::string& what) const;
  // The parsed root object, or nullopt with a problem (not JSON, too deep, not an object).
  std::optional<nlohmann::json> ParseRoot(const std::string& text) const;
  // [x, y], two integers within kTileTableMaxCoordinate.
  std::optional<engine::TilePosition> Position(const nlohmann::json& v, const std::string& where) const;
  // A dictionary key: a level number written as a decimal integer.
  std::optional<int> LevelKey(const std::string& key, const std::string& where) const;
  // A non-empty string.
  std::optional<std::string> TileName(const nlohmann::json& v, const std::string& where) const;
};

// The whole file as text, or nullopt with a problem: missing, not a regular file (a directory, a device),
// over kTileTableMaxBytes, or unreadable.
std::optional<std::string> ReadTileTableFile(const std::string& path, std::vector<std::string>& problems);

// Writes text to a temporary file beside path and renames it over path.
bool WriteTileTableFile(const std::string& path, const std::string& text, std::string* error);

// The JSON pointer of a dictionary key.
std::string TileTableKeyPointer(const std::string& key);
