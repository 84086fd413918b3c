#include "levelmap/RoadZoneDerivation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "levelmap/RoadTileTableReader.h"

namespace {

using engine::TilePosition;

// Coordinate points farther out than this are not part of any map (and would make endless roads).
constexpr float kMaxMapCoordinate = 1 << 16;
constexpr int kZoneReach = 2;

enum SideBit : int { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

int SideOf(TilePosition step) {
  if (step.x == 0 && step.y == 1) return kUp;
  if (step.x == 0 && step.y == -1) return kDown;
  if (step.x == -1 && step.y == 0) return kLeft;
  if (step.x == 1 && step.y == 0) return kRight;
  return 0;
}

RoadTileType ShapeOf(int sides) {
  switch (sides) {
    case kLeft | kRight: return RoadTileType::Horizontal;
    case kUp | kDown: return RoadTileType::Vertical;
    case kRight | kDown: return RoadTileType::RightDown;
    case kRight | kUp: return RoadTileType::RightUp;
    case kLeft | kDown: return RoadTileType::LeftDown;
    case kLeft | kUp: return RoadTileType::LeftUp;
    default: return RoadTileType::None;
  }
}

TilePosition Plus(TilePosition a, TilePosition b, int times = 1) { return {a.x + b.x * times, a.y + b.y * times}; }
TilePosition Minus(TilePosition a, TilePosition b) { return {a.x - b.x, a.y - b.y}; }

// The first of Up, Down, Left, Right set in the flags, as a step on the map (Up is +y); nothing for 0.
std::optional<TilePosition> FirstSide(int flags) {
  if (flags & static_cast<int>(ConnectionDirection::Up)) return TilePosition{0, 1};
  if (flags & static_cast<int>(ConnectionDirection::Down)) return TilePosition{0, -1};
  if (flags & static_cast<int>(ConnectionDirection::Left)) return TilePosition{-1, 0};
  if (flags & static_cast<int>(ConnectionDirection::Right)) return TilePosition{1, 0};
  return std::nullopt;
}

int Sign(int v) { return (v > 0) - (v < 0); }

bool NameAsNumber(const std::string& name, int& out) {
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data(), end, out);
  return !name.empty() && ec == std::errc() && p == end;
}

struct Deriver {
  const std::vector<Level>& list;
  const std::vector<engine::Vec2>& points;
  std::vector<std::string>& problems;

  std::string Where(std::size_t index) const {
    return "index " + std::to_string(index) + " (level \"" + list[index].levelName + "\")";
  }
  void Problem(std::size_t index, const std::string& what) const { problems.push_back(Where(index) + ": " + what); }

  bool IsLevel(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)].occupy;
  }

  // The tile under a slot's coordinate point; nothing when the slot has none or it is off the map.
  std::optional<TilePosition> Point(std::size_t index) const {
    if (index >= points.size()) return std::nullopt;
    const engine::Vec2 p = points[index];
    if (!(std::fabs(p.x) <= kMaxMapCoordinate && std::fabs(p.y) <= kMaxMapCoordinate)) return std::nullopt;
    return TilePosition{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
  }

  // The target and every level reached from it through neighbour lists, in the order they are reached.
  std::vector<std::size_t> ZoneOf(std::size_t target) const {
    std::vector<std::size_t> zone{target};
    std::vector<bool> seen(list.size(), false);
    seen[target] = true;
    for (std::size_t k = 0; k < zone.size(); ++k) {
      for (int n : list[zone[k]].neighbor) {
        if (!IsLevel(n) || seen[static_cast<std::size_t>(n)]) continue;
        seen[static_cast<std::size_t>(n)] = true;
        zone.push_back(static_cast<std::size_t>(n));
      }
    }
    return zone;
  }

  // The frame of the zone that a branch to target reveals; nothing (with a problem) when a cell has no point.
  std::optional<std::vector<TilePosition>> ZoneFrame(std::size_t owner, std::size_t target) const {
    const std::vector<std::size_t> zone =
        list[target].type == LevelType::Secret ? std::vector<std::size_t>{target} : ZoneOf(target);
    std::vector<TilePosition> centres;
    for (std::size_t z : zone) {
      const auto p = Point(z);
      if (!p) {
        Problem(owner, "the zone's level at index " + std::to_string(z) + " has no coordinate point on the map; no zone frame");
        return std::nullopt;
      }
      centres.push_back(*p);
    }
    return FrameAroundCells(centres);
  }

  // The road from source's cell edge on the side `side` to target's cell edge.
  std::optional<std::vector<RoadTile>> Road(std::size_t source, TilePosition s, TilePosition t, TilePosition side) const {
    const TilePosition delta = Minus(t, s);
    const int along = delta.x * side.x + delta.y * side.y;
    const TilePosition across = Minus(delta, {side.x * along, side.y * along});
    const int acrossLength = std::abs(across.x) + std::abs(across.y);
    const TilePosition turn{Sign(across.x), Sign(across.y)};
    // The cells reach one tile out from their points, so a road needs a free tile between them.
    if (acrossLength == 0 ? along < 4 : along < 2 || acrossLength < 2) {
      Problem(source, "the branch's target does not lie beyond the cell's side that branchDirection names; no road");
      return std::nullopt;
    }
    std::vector<TilePosition> path;
    if (acrossLength == 0) {
      for (int k = 2; k <= along - 2; ++k) path.push_back(Plus(s, side, k));
    } else {
      for (int k = 2; k <= along; ++k) path.push_back(Plus(s, side, k));
      const TilePosition corner = path.back();
      for (int k = 1; k <= acrossLength - 2; ++k) path.push_back(Plus(corner, turn, k));
    }
    const TilePosition lastStep = acrossLength == 0 ? side : turn;
    std::vector<RoadTile> road;
    for (std::size_t k = 0; k < path.size(); ++k) {
      const TilePosition back = k == 0 ? TilePosition{-side.x, -side.y} : Minus(path[k - 1], path[k]);
      const TilePosition ahead = k + 1 == path.size() ? lastStep : Minus(path[k + 1], path[k]);
      road.emplace_back(path[k], ShapeOf(SideOf(back) | SideOf(ahead)));
    }
    return road;
  }

  // A road that runs over a level's cell hides it: worth a designer's look, though the road is kept.
  void CheckCrossings(std::size_t source, const std::vector<RoadTile>& road) const {
    for (std::size_t j = 0; j < list.size(); ++j) {
      if (!list[j].occupy) continue;
      const auto p = Point(j);
      if (!p) continue;
      const bool crosses = std::any_of(road.begin(), road.end(), [&](const RoadTile& tile) {
        return std::abs(tile.Position.x - p->x) <= 1 && std::abs(tile.Position.y - p->y) <= 1;
      });
      if (crosses) Problem(source, "the road crosses the cell of " + Where(j));
    }
  }
};

}  // namespace

std::vector<TilePosition> FrameAroundCells(const std::vector<TilePosition>& cellCentres) {
  // Each cell claims the tiles within two of its point, so neighbours four apart share a border and the
  // frame runs round the zone as a whole instead of between its cells.
  std::set<TilePosition, engine::TileDrawOrder> cells;
  for (TilePosition c : cellCentres) {
    for (int dy = -kZoneReach; dy <= kZoneReach; ++dy) {
      for (int dx = -kZoneReach; dx <= kZoneReach; ++dx) cells.insert({c.x + dx, c.y + dy});
    }
  }
  std::set<TilePosition, engine::TileDrawOrder> frame;
  for (TilePosition c : cells) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const TilePosition n{c.x + dx, c.y + dy};
        if (!cells.count(n)) frame.insert(n);
      }
    }
  }
  return {frame.begin(), frame.end()};
}

DerivedRoadsAndZones DeriveRoadsAndZones(const std::vector<Level>& list, const std::vector<engine::Vec2>& coordinatePoints) {
  DerivedRoadsAndZones out;
  const Deriver d{list, coordinatePoints, out.problems};
  if (coordinatePoints.size() != list.size()) {
    out.problems.push_back("the map has " + std::to_string(coordinatePoints.size()) + " coordinate points for " +
                           std::to_string(list.size()) + " slots");
  }

  for (std::size_t i = 0; i < list.size(); ++i) {
    const Level& l = list[i];
    if (!l.occupy || !l.hasBranchOut) continue;
    int key = 0;
    if (!NameAsNumber(l.levelName, key)) {
      d.Problem(i, "a branch level's name must be a decimal integer (the key of its road and zone); no road or zone");
      continue;
    }
    if (out.roads.dictionary.count(key) || out.zones.dictionary.count(key)) {
      d.Problem(i, "another branch level has the number " + std::to_string(key) + "; no road or zone");
      continue;
    }
    if (!d.IsLevel(l.branchIndex)) {
      d.Problem(i, "the branch's target, index " + std::to_string(l.branchIndex) + ", is not a level; no road or zone");
      continue;
    }
    const auto target = static_cast<std::size_t>(l.branchIndex);
    const auto s = d.Point(i);
    const auto t = d.Point(target);
    const auto side = FirstSide(l.branchDirection);
    if (!s || !t) {
      d.Problem(i, "the branch's source or target has no coordinate point on the map; no road");
    } else if (!side) {
      d.Problem(i, "branchDirection names no side; no road");
    } else if (auto road = d.Road(i, *s, *t, *side)) {
      d.CheckCrossings(i, *road);
      out.roads.dictionary[key] = std::move(*road);
    }
    if (auto frame = d.ZoneFrame(i, target)) out.zones.dictionary[key] = std::move(*frame);
  }

  // The authored content: the starting zone's frame, over a box that holds every frame.
  std::vector<TilePosition> authored;
  const auto start = std::find_if(list.begin(), list.end(), [](const Level& l) { return l.occupy && l.originalIndex == 0; });
  if (start == list.end()) {
    out.problems.push_back("no level has originalIndex 0, so the zone layer has no starting frame");
  } else if (auto frame = d.ZoneFrame(static_cast<std::size_t>(start - list.begin()), static_cast<std::size_t>(start - list.begin()))) {
    authored = std::move(*frame);
  }
  engine::TileLayer box;
  for (TilePosition p : authored) box.SetTile(p, out.zones.zoneTileBase);
  engine::TileLayer all = box;
  for (const auto& [key, frame] : out.zones.dictionary) {
    for (TilePosition p : frame) all.SetTile(p, out.zones.zoneTileBase);
  }
  out.zones.cachedBounds = all.UsedBounds();
  if (out.zones.cachedBounds.CellCount() > kTileTableMaxBoxCells) {
    out.problems.push_back("the zone frames span " + std::to_string(out.zones.cachedBounds.CellCount()) + " cells, more than a zone table holds (" +
                           std::to_string(kTileTableMaxBoxCells) + "); no starting frame");
    out.zones.cachedBounds = {};
    return out;
  }
  out.zones.cachedTileBases = box.GetTilesBlock(out.zones.cachedBounds);
  return out;
}
