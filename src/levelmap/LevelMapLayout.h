#pragma once
// The level map's layout file: where each catalogue slot's cell stands (the coordinate points) and what
// each cell carries (its indices, its name, its branch markers). The cells follow from the catalogue
// (RegenerateLevelMap); the points are placed by the designers and default to a plain grid.
//
// The reader never throws: a file it cannot use gives problems naming the file and the place, and an
// empty layout, so callers fall back to DefaultCoordinatePoints. A bad entry in a usable file takes its
// default (a default point, an empty slot) and is reported the same way.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "levelmap/Level.h"
#include "platform/engine/Math.h"

struct LevelCellLayout {
  int index = 0;          // the slot
  int originalIndex = 0;  // the record's originalIndex
  std::string levelName;
  // One incoming marker per side, each pointing that way, in the order Up, Down, Left, Right.
  std::vector<ConnectionDirection> preConnections;
  // The outgoing marker's side; none when the cell has no outgoing marker.
  std::optional<ConnectionDirection> postConnection;

  bool operator==(const LevelCellLayout&) const = default;
};

struct LevelMapLayout {
  std::vector<engine::Vec2> coordinatePoints;  // one per slot, in slot order
  std::vector<std::optional<LevelCellLayout>> levelCells;  // one per slot; none for an empty slot
};

struct LevelMapLayoutLoadResult {
  LevelMapLayout layout;
  std::vector<std::string> problems;  // "FILE: /levelCells/4/postConnection: ..."; empty when clean
  bool readable = false;              // false: the layout is empty and the defaults apply
};

inline constexpr std::size_t kLevelMapLayoutMaxBytes = 1 << 20;
inline constexpr int kLevelMapLayoutMaxDepth = 16;

// assets/levelmap/level_map.json, the shipped catalogue's layout.
std::string DefaultLevelMapLayoutPath();

LevelMapLayoutLoadResult LoadLevelMapLayoutFromText(const std::string& text, const std::string& fileName);
// Refuses what is not a regular file (a directory, a device) and files over kLevelMapLayoutMaxBytes.
LevelMapLayoutLoadResult LoadLevelMapLayout(const std::string& path);

// One point and one cell per line, so a moved point or a changed cell is a one-line diff.
std::string LevelMapLayoutToText(const LevelMapLayout& layout);
// Atomic: written to a temporary file beside the target and renamed over it.
bool SaveLevelMapLayout(const LevelMapLayout& layout, const std::string& path, std::string* error);

// Slot i at ((i % 6 - 2.5) * 4, -(i / 6) * 4): rows of six, row 0 at the top.
engine::Vec2 DefaultCoordinatePoint(std::size_t slot);
std::vector<engine::Vec2> DefaultCoordinatePoints(std::size_t slots);
// The layout's points for a map of `slots` slots; slots it has no point for take the default one.
std::vector<engine::Vec2> CoordinatePointsOrDefault(const LevelMapLayout& layout, std::size_t slots);

// What RegenerateLevelMap did besides rebuilding the cells.
struct LevelMapRegeneration {
  std::size_t pointsAdded = 0;  // missing points filled with the default ones
  std::size_t extraPoints = 0;  // points beyond the last slot, kept
  std::vector<std::string> notes;  // "index 7 (level "12"): ...", in slot order
};

// The cell of a slot as the catalogue makes it: none for an empty slot; an outgoing marker towards the
// first side of branchDirection when the branch's target is not secret; an incoming marker per side of
// sourceDirection when exactly two levels are required.
std::optional<LevelCellLayout> LevelCellFor(const std::vector<Level>& list, std::size_t slot);
// Rebuilds every cell from the list and fills missing coordinate points.
LevelMapRegeneration RegenerateLevelMap(const std::vector<Level>& list, LevelMapLayout& layout);

struct CoordinatePointsCheck {
  bool isCoordinatePointsEqualToLevelMap = false;
  std::string logLine;  // "Coordinate points: {0}. Level map: {1}"
};
CoordinatePointsCheck CheckCoordinatePointsIsEqualToLevelMap(const LevelMapLayout& layout, const std::vector<Level>& list);

// Slots whose stored cell differs from the one the list makes, one line each:
// `index 5 (level "4"): the layout has no cell`. Empty when the cells are up to date.
std::vector<std::string> StaleLevelCells(const LevelMapLayout& layout, const std::vector<Level>& list);

std::string ConnectionDirectionName(ConnectionDirection direction);
