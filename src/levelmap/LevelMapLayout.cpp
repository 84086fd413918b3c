/*
 * Reads, writes, builds and checks the level map's layout: one point and one optional cell per
 * catalogue slot, matched by position in the list. Loading goes from file to text to JSON, then
 * LayoutReader turns each entry into a usable value and records a problem where it had to
 * substitute one. LevelCellFor derives a cell from the catalogue alone; RegenerateLevelMap stores
 * its results, and StaleLevelCells compares them with what is stored. Points are the part the
 * catalogue cannot supply, so regeneration keeps those present and only adds defaults.
 */
#include "levelmap/LevelMapLayout.h"

#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/JsonNesting.h"

using nlohmann::json;

namespace {

// Farther than any map is drawn; keeps a point's float finite and exact enough to place a cell.
constexpr double kMaxCoordinate = 1e6;

// Gives the same empty result for a value that is not a string and for an unknown name; callers
// report the problem, since only they know the place in the file.
std::optional<ConnectionDirection> ParseSide(const json& v) {
  if (!v.is_string()) return std::nullopt;
  for (ConnectionDirection side : kConnectionSides) {
    if (v.get<std::string>() == ConnectionDirectionName(side)) return side;
  }
  return std::nullopt;
}

// JSON escaping keeps quotes and line breaks in a name from splitting a message; bytes that are
// not valid UTF-8 are replaced, where the default handler would throw.
std::string Quoted(const std::string& text) { return json(text).dump(-1, ' ', false, json::error_handler_t::replace); }

std::string Number(float value) {
  char buffer[32];
  // Adding 0 turns -0 into 0, so row 0's points read as 0.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0f);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string PointText(engine::Vec2 p) { return "(" + Number(p.x) + ", " + Number(p.y) + ")"; }

// Borrows the file name and the problem list, so both must outlive the reader. A bad entry costs
// only itself: each reading method reports it and returns a substitute, and loading goes on.
struct LayoutReader {
  const std::string& file;
  std::vector<std::string>& problems;

  void Problem(const std::string& where, const std::string& what) { problems.push_back(file + ": " + where + ": " + what); }

  // A missing key gives an empty result and no problem, while a present but unsuitable value is
  // reported and replaced by def. So 3000000000 or 1.0 is reported, the second because JSON
  // numbers with a fraction part are not integers here.
  std::optional<int> Int(const json& obj, const char* key, const std::string& where, int def) {
    if (!obj.contains(key)) return std::nullopt;
    const json& v = obj[key];
    if (v.is_number_integer()) {
      const auto x = v.get<long long>();
      if (x >= INT32_MIN && x <= INT32_MAX) return static_cast<int>(x);
    }
    Problem(where + "/" + key, "expected an integer; using " + std::to_string(def));
    return def;
  }

  // Returns a point for bad input too, so the points after it stay on their own slots.
  engine::Vec2 Point(const json& v, std::size_t slot) {
    const std::string where = "/coordinatePoints/" + std::to_string(slot);
    const engine::Vec2 fallback = DefaultCoordinatePoint(slot);
    auto coordinate = [](const json& c) { return c.is_number() && std::fabs(c.get<double>()) <= kMaxCoordinate; };
    if (v.is_array() && v.size() == 2 && coordinate(v[0]) && coordinate(v[1])) {
      return {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
    }
    Problem(where, "expected [x, y] with numbers within " + std::to_string(static_cast<long>(kMaxCoordinate)) +
                       "; using the default point " + PointText(fallback));
    return fallback;
  }

  // An empty result is a valid answer, the empty slot written as null. An entry of another wrong
  // kind also becomes an empty slot, but with a problem recorded.
  std::optional<LevelCellLayout> Cell(const json& v, std::size_t slot) {
    const std::string where = "/levelCells/" + std::to_string(slot);
    if (v.is_null()) return std::nullopt;
    if (!v.is_object()) {
      Problem(where, "expected a cell object or null; using an empty slot");
      return std::nullopt;
    }
    LevelCellLayout cell;
    const int index = static_cast<int>(slot);
    cell.index = Int(v, "index", where, index).value_or(index);
    // The position in the list decides, because other code finds cells by slot. An index of the
    // wrong kind was already replaced by the slot inside Int, so it is not reported a second time
    // here.
    if (cell.index != index) {
      Problem(where + "/index", std::to_string(cell.index) + " is not the cell's slot " + std::to_string(index) +
                                    "; using " + std::to_string(index));
      cell.index = index;
    }
    cell.originalIndex = Int(v, "originalIndex", where, 0).value_or(0);
    if (v.contains("levelName")) {
      if (v["levelName"].is_string()) {
        cell.levelName = v["levelName"].get<std::string>();
      } else {
        Problem(where + "/levelName", "expected a string; using \"\"");
      }
    }
    if (v.contains("preConnections")) {
      const json& pre = v["preConnections"];
      if (!pre.is_array()) {
        Problem(where + "/preConnections", "expected a list of sides (Up, Down, Left, Right); using none");
      } else {
        // Sides are judged one by one: from ["Up", "North", "Left"] the cell keeps Up and Left,
        // and the problem names entry 1.
        for (std::size_t k = 0; k < pre.size(); ++k) {
          if (auto side = ParseSide(pre[k])) {
            cell.preConnections.push_back(*side);
          } else {
            Problem(where + "/preConnections/" + std::to_string(k), "unknown side; skipped");
          }
        }
      }
    }
    if (v.contains("postConnection") && !v["postConnection"].is_null()) {
      // Null was ruled out by the condition, so an empty result here can only mean an unusable
      // value.
      cell.postConnection = ParseSide(v["postConnection"]);
      if (!cell.postConnection) Problem(where + "/postConnection", "expected a side (Up, Down, Left, Right) or null; using null");
    }
    return cell;
  }
};

// The slot may lie beyond the list, as for surplus cells in StaleLevelCells; it is then described
// as empty.
std::string DescribeSlot(const std::vector<Level>& list, std::size_t slot) {
  const bool occupied = slot < list.size() && list[slot].occupy;
  return "index " + std::to_string(slot) + (occupied ? " (level " + Quoted(list[slot].levelName) + ")" : " (empty)");
}

std::string SidesText(const std::vector<ConnectionDirection>& sides) {
  std::string out = "[";
  for (std::size_t k = 0; k < sides.size(); ++k) out += (k ? ", " : "") + ConnectionDirectionName(sides[k]);
  return out + "]";
}

std::string SideText(const std::optional<ConnectionDirection>& side) { return side ? ConnectionDirectionName(*side) : "none"; }

// The first field in which the stored cell differs from the catalogue's, as "FIELD is X; the catalogue makes Y".
std::string CellDifference(const LevelCellLayout& stored, const LevelCellLayout& made) {
  if (stored.originalIndex != made.originalIndex) {
    return "originalIndex is " + std::to_string(stored.originalIndex) + "; the catalogue makes " +
           std::to_string(made.originalIndex);
  }
  if (stored.levelName != made.levelName) {
    return "levelName is " + Quoted(stored.levelName) + "; the catalogue makes " + Quoted(made.levelName);
  }
  if (stored.preConnections != made.preConnections) {
    return "preConnections is " + SidesText(stored.preConnections) + "; the catalogue makes " + SidesText(made.preConnections);
  }
  if (stored.postConnection != made.postConnection) {
    return "postConnection is " + SideText(stored.postConnection) + "; the catalogue makes " + SideText(made.postConnection);
  }
  // With the four fields above equal, the index is what is left to name. StaleLevelCells calls
  // this only for cells that compared unequal, so it need not handle a full match.
  return "index is " + std::to_string(stored.index) + "; the catalogue makes " + std::to_string(made.index);
}

}  // namespace

std::string ConnectionDirectionName(ConnectionDirection direction) {
  switch (direction) {
    case ConnectionDirection::Up: return "Up";
    case ConnectionDirection::Down: return "Down";
    case ConnectionDirection::Left: return "Left";
    case ConnectionDirection::Right: return "Right";
  }
  // Reached only by a value outside the four enumerators, which gives an empty name.
  return {};
}

std::string DefaultLevelMapLayoutPath() { return std::string(GAME_ASSETS_DIR) + "/levelmap/level_map.json"; }

LevelMapLayoutLoadResult LoadLevelMapLayoutFromText(const std::string& text, const std::string& fileName) {
  LevelMapLayoutLoadResult result;
  // Size and nesting are checked before parsing, so a text over either limit costs no parse and
  // cannot drive the parser into deep nesting. These early returns leave readable unset and the
  // layout untouched.
  if (text.size() > kLevelMapLayoutMaxBytes) {
    result.problems.push_back(fileName + ": " + std::to_string(text.size()) + " bytes, more than the " +
                              std::to_string(kLevelMapLayoutMaxBytes) + " a layout may have; using the default points");
    return result;
  }
  if (const auto deep = engine::JsonNestingProblem(text, kLevelMapLayoutMaxDepth)) {
    result.problems.push_back(fileName + ": " + *deep + "; using the default points");
    return result;
  }
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    result.problems.push_back(fileName + ": not valid JSON at byte " + std::to_string(e.byte) + ": " + e.what() +
                              "; using the default points");
    return result;
  } catch (const json::exception& e) {  // e.g. a number too large to hold
    result.problems.push_back(fileName + ": not valid JSON: " + std::string(e.what()) + "; using the default points");
    return result;
  }
  if (!root.is_object()) {
    result.problems.push_back(fileName + ": the layout must be a JSON object; using the default points");
    return result;
  }
  // From here on a fault costs a list or an entry, not the file: the result counts as readable
  // even if both lists are missing.
  result.readable = true;
  LayoutReader r{fileName, result.problems};
  LevelMapLayout& layout = result.layout;
  if (!root.contains("coordinatePoints")) {
    r.Problem("/coordinatePoints", "missing; using the default points");
  } else if (!root["coordinatePoints"].is_array()) {
    r.Problem("/coordinatePoints", "expected a list of [x, y] points; using the default points");
  } else {
    const json& points = root["coordinatePoints"];
    // One push per entry, bad ones included, keeps the list index equal to the slot.
    for (std::size_t i = 0; i < points.size(); ++i) layout.coordinatePoints.push_back(r.Point(points[i], i));
  }
  if (!root.contains("levelCells")) {
    r.Problem("/levelCells", "missing; no cells");
  } else if (!root["levelCells"].is_array()) {
    r.Problem("/levelCells", "expected a list of cells (null for an empty slot); no cells");
  } else {
    const json& cells = root["levelCells"];
    for (std::size_t i = 0; i < cells.size(); ++i) layout.levelCells.push_back(r.Cell(cells[i], i));
  }
  return result;
}

LevelMapLayoutLoadResult LoadLevelMapLayout(const std::string& path) {
  LevelMapLayoutLoadResult result;
  auto refuse = [&](const std::string& why) {
    result.problems.push_back(path + ": " + why + "; using the default points");
    return result;
  };
  const engine::TextFile file = engine::ReadTextFile(path, kLevelMapLayoutMaxBytes);
  // Relies on the message starting with the path and two more characters, which are cut off
  // because refuse puts the path in front again. A shorter message would make substr throw.
  if (!file.ok()) return refuse(file.message.substr(path.size() + 2));
  result = LoadLevelMapLayoutFromText(file.text, path);
  engine::CapMessages(result.problems, 0, path);
  return result;
}

// Builds the outer text by hand so that each point and each cell takes one line. Coordinates pass
// through Number, since the JSON library would print a float widened to double with all its extra
// digits.
std::string LevelMapLayoutToText(const LevelMapLayout& layout) {
  std::string out = "{\n  \"coordinatePoints\": [";
  for (std::size_t i = 0; i < layout.coordinatePoints.size(); ++i) {
    const engine::Vec2 p = layout.coordinatePoints[i];
    out += (i == 0 ? "\n    [" : ",\n    [") + Number(p.x) + ", " + Number(p.y) + "]";
  }
  out += layout.coordinatePoints.empty() ? "],\n" : "\n  ],\n";
  out += "  \"levelCells\": [";
  for (std::size_t i = 0; i < layout.levelCells.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    const auto& cell = layout.levelCells[i];
    if (!cell) {
      out += "null";
      continue;
    }
    // The ordered variant keeps the keys in the order they are set below; the plain json type
    // would sort them by name.
    nlohmann::ordered_json c = nlohmann::ordered_json::object();
    c["index"] = cell->index;
    c["originalIndex"] = cell->originalIndex;
    c["levelName"] = cell->levelName;
    c["preConnections"] = nlohmann::ordered_json::array();
    for (ConnectionDirection side : cell->preConnections) c["preConnections"].push_back(ConnectionDirectionName(side));
    c["postConnection"] = cell->postConnection ? nlohmann::ordered_json(ConnectionDirectionName(*cell->postConnection)) : nullptr;
    out += c.dump(-1, ' ', false, json::error_handler_t::replace);
  }
  out += layout.levelCells.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

bool SaveLevelMapLayout(const LevelMapLayout& layout, const std::string& path, std::string* error) {
  return engine::WriteFileAtomically(path, LevelMapLayoutToText(layout), error);
}

engine::Vec2 DefaultCoordinatePoint(std::size_t slot) {
  const auto column = static_cast<float>(slot % kLevelMapColumns);
  const auto row = static_cast<float>(slot / kLevelMapColumns);
  // Subtracting 2.5 centres columns 0 to 5 on x = 0, from -10 to 10 in steps of 4, and rows go
  // downwards. Slot 0 lands on (-10, 0); the added 0 turns the -0 of the first row into 0.
  return {(column - 2.5f) * 4.0f, -row * 4.0f + 0.0f};
}

std::vector<engine::Vec2> DefaultCoordinatePoints(std::size_t slots) {
  std::vector<engine::Vec2> points;
  points.reserve(slots);
  for (std::size_t i = 0; i < slots; ++i) points.push_back(DefaultCoordinatePoint(i));
  return points;
}

// Returns exactly as many points as there are slots: with 3 stored points and 5 slots, slots 0 to
// 2 use the stored ones and 3 and 4 the defaults. Stored points beyond the slots are ignored.
std::vector<engine::Vec2> CoordinatePointsOrDefault(const LevelMapLayout& layout, std::size_t slots) {
  std::vector<engine::Vec2> points = DefaultCoordinatePoints(slots);
  for (std::size_t i = 0; i < slots && i < layout.coordinatePoints.size(); ++i) points[i] = layout.coordinatePoints[i];
  return points;
}

// The single rule for what the catalogue makes of a slot. Regeneration and the stale check both
// use it, so a freshly regenerated layout has no stale cells until the list changes.
std::optional<LevelCellLayout> LevelCellFor(const std::vector<Level>& list, std::size_t slot) {
  if (slot >= list.size() || !list[slot].occupy) return std::nullopt;
  const Level& level = list[slot];
  LevelCellLayout cell;
  cell.index = static_cast<int>(slot);
  cell.originalIndex = level.originalIndex;
  cell.levelName = level.levelName;
  // The range test must come before the lookup of the target's type. A branch that leads to a
  // secret level gets no outgoing marker.
  if (level.hasBranchOut && level.branchIndex >= 0 && static_cast<std::size_t>(level.branchIndex) < list.size() &&
      list[static_cast<std::size_t>(level.branchIndex)].type != LevelType::Secret) {
    // A marker without a side stays unturned: its up axis points up.
    cell.postConnection = ConnectionDirection::Up;
    // The cell holds one outgoing side, so if branchDirection has several bits set, the first in
    // kConnectionSides order wins.
    for (ConnectionDirection side : kConnectionSides) {
      if (level.branchDirection & static_cast<int>(side)) {
        cell.postConnection = side;
        break;
      }
    }
  }
  // Incoming markers belong to levels with exactly two requirements. Unlike the outgoing one,
  // every side named in sourceDirection is kept, in kConnectionSides order; the stale check
  // compares the lists in order, so the same sides stored differently count as a difference.
  if (level.levelsRequire.size() == 2) {
    for (ConnectionDirection side : kConnectionSides) {
      if (level.sourceDirection & static_cast<int>(side)) cell.preConnections.push_back(side);
    }
  }
  return cell;
}

// Rebuilds all cells from scratch, so edits made to stored cells are lost, but leaves existing
// points as they are. The notes report catalogue entries whose markers could not be drawn as
// asked.
LevelMapRegeneration RegenerateLevelMap(const std::vector<Level>& list, LevelMapLayout& layout) {
  LevelMapRegeneration report;
  layout.levelCells.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Pushed before the check for an empty slot, so that cell i stays slot i; the lookups below
    // depend on it.
    layout.levelCells.push_back(LevelCellFor(list, i));
    const Level& level = list[i];
    if (!level.occupy) continue;
    if (level.hasBranchOut) {
      // A branch to a secret level passes this test but has no marker, so it produces no note.
      const bool inList = level.branchIndex >= 0 && static_cast<std::size_t>(level.branchIndex) < list.size();
      if (!inList) {
        report.notes.push_back(DescribeSlot(list, i) + ": branchIndex " + std::to_string(level.branchIndex) +
                               " is outside the list of " + std::to_string(list.size()) + " slots; no outgoing marker");
      } else if (layout.levelCells[i]->postConnection && level.branchDirection == 0) {
        report.notes.push_back(DescribeSlot(list, i) + ": branchDirection names no side; the outgoing marker points Up");
      }
    }
    if (level.levelsRequire.size() == 2 && layout.levelCells[i]->preConnections.empty()) {
      report.notes.push_back(DescribeSlot(list, i) + ": two levels are required but sourceDirection names no side; no incoming marker");
    }
  }
  // Points are only ever appended. With 12 slots, 10 points gain slots 10 and 11 and pointsAdded
  // is 2, while 14 points all stay and extraPoints is 2.
  if (layout.coordinatePoints.size() < list.size()) {
    report.pointsAdded = list.size() - layout.coordinatePoints.size();
    for (std::size_t i = layout.coordinatePoints.size(); i < list.size(); ++i) {
      layout.coordinatePoints.push_back(DefaultCoordinatePoint(i));
    }
  } else {
    report.extraPoints = layout.coordinatePoints.size() - list.size();
  }
  return report;
}

CoordinatePointsCheck CheckCoordinatePointsIsEqualToLevelMap(const LevelMapLayout& layout, const std::vector<Level>& list) {
  CoordinatePointsCheck check;
  // Compares the counts only; where the points lie plays no part.
  check.isCoordinatePointsEqualToLevelMap = layout.coordinatePoints.size() == list.size();
  check.logLine = "Coordinate points: " + std::to_string(layout.coordinatePoints.size()) +
                  ". Level map: " + std::to_string(list.size());
  return check;
}

std::vector<std::string> StaleLevelCells(const LevelMapLayout& layout, const std::vector<Level>& list) {
  std::vector<std::string> lines;
  // Walks the longer of the two lists, so both missing cells and cells past the end of the
  // catalogue are found.
  const std::size_t slots = std::max(list.size(), layout.levelCells.size());
  for (std::size_t i = 0; i < slots; ++i) {
    const std::optional<LevelCellLayout> made = LevelCellFor(list, i);
    // A named empty value of the same const type lets the reference below bind to either choice
    // without copying a cell.
    const std::optional<LevelCellLayout> none;
    const std::optional<LevelCellLayout>& stored = i < layout.levelCells.size() ? layout.levelCells[i] : none;
    // Two empty optionals compare equal, so a slot that is empty on both sides is skipped.
    if (stored == made) continue;
    std::string what;
    if (!stored) {
      what = "the layout has no cell";
    } else if (i >= list.size()) {
      what = "the layout has a cell beyond the catalogue's " + std::to_string(list.size()) + " slots";
    } else if (!made) {
      what = "the layout has a cell for an empty slot";
    } else {
      what = CellDifference(*stored, *made);
    }
    lines.push_back(DescribeSlot(list, i) + ": " + what);
  }
  return lines;
}
