#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/engine/GameObject.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Touch {
  float t;
  Vec2 normal;
  bool startInside;
};

float Axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }

Vec2 FaceNormal(Vec2 d, int axis) {
  return axis == 0 ? Vec2{d.x > 0 ? -1.0f : 1.0f, 0.0f} : Vec2{0.0f, d.y > 0 ? -1.0f : 1.0f};
}

// Where the line t * d enters and leaves the box [lo, hi], given relative to the line's start.
// On an axis the line does not move along, its start must lie inside: strictly, or edges included
// where `closed` says so. Dividing the raw offsets (no reciprocal) keeps grid distances exact.
bool Slab(Vec2 d, Vec2 lo, Vec2 hi, bool closedX, bool closedY, float& enter, float& exit, int& axis) {
  enter = -kInf;
  exit = kInf;
  axis = -1;
  for (int a = 0; a < 2; ++a) {
    const float da = Axis(d, a);
    const float l = Axis(lo, a);
    const float h = Axis(hi, a);
    if (da == 0.0f) {
      const bool closed = a == 0 ? closedX : closedY;
      if (closed ? !(l <= 0.0f && 0.0f <= h) : !(l < 0.0f && 0.0f < h)) return false;
      continue;
    }
    float t1 = l / da;
    float t2 = h / da;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = a;
    }
    exit = std::min(exit, t2);
  }
  return enter < exit;
}

// Cheap tests that a sweep of radius r along d over maxT cannot touch the box [lo, hi]: most boxes of a
// room are off the sweep's row or column, behind it or beyond its end.
bool OutOfReach(Vec2 d, float r, Vec2 lo, Vec2 hi, float maxT) {
  for (int a = 0; a < 2; ++a) {
    const float da = Axis(d, a);
    const float l = Axis(lo, a) - r;
    const float h = Axis(hi, a) + r;
    if (da == 0.0f) {
      if (!(l < 0.0f && 0.0f < h)) return true;
    } else if (da > 0.0f) {
      if (h <= 0.0f || l > da * maxT) return true;
    } else if (l >= 0.0f || h < da * maxT) {
      return true;
    }
  }
  return false;
}

std::optional<Touch> RayBox(Vec2 d, Vec2 lo, Vec2 hi) {
  float enter = 0, exit = 0;
  int axis = -1;
  // A ray along an edge or through a corner only grazes the box: not a hit, as for touching boxes.
  if (!Slab(d, lo, hi, false, false, enter, exit, axis) || exit <= 0.0f) return std::nullopt;
  if (enter < 0.0f) return Touch{0.0f, -d, true};
  return Touch{enter > 0.0f ? enter : 0.0f, FaceNormal(d, axis), false};
}

// RayBox for d along axis a (the other component +-0), with the same operations on the same values:
// Slab's loop and its zero-axis branch unrolled for the grid's sweeps.
inline std::optional<Touch> AxisRayBox(Vec2 d, int a, Vec2 lo, Vec2 hi) {
  const float lp = a == 0 ? lo.y : lo.x;
  const float hp = a == 0 ? hi.y : hi.x;
  if (!(lp < 0.0f && 0.0f < hp)) return std::nullopt;
  const float s = a == 0 ? d.x : d.y;
  float enter = (a == 0 ? lo.x : lo.y) / s;
  float exit = (a == 0 ? hi.x : hi.y) / s;
  if (enter > exit) std::swap(enter, exit);
  if (!(enter < exit) || exit <= 0.0f) return std::nullopt;
  if (enter < 0.0f) return Touch{0.0f, -d, true};
  return Touch{enter > 0.0f ? enter : 0.0f, FaceNormal(d, a), false};
}

// The swept circle first touches the box when its centre enters the box grown by r with rounded
// corners: the union of the box widened along x, the box widened along y and four corner discs.
std::optional<Touch> CircleBox(Vec2 d, float r, Vec2 lo, Vec2 hi) {
  const float cx = std::clamp(0.0f, lo.x, hi.x);
  const float cy = std::clamp(0.0f, lo.y, hi.y);
  if (cx * cx + cy * cy < r * r) return Touch{0.0f, -d, true};
  if (d.x == 0.0f && d.y == 0.0f) return std::nullopt;

  float best = kInf;
  Vec2 normal;
  float enter = 0, exit = 0;
  int axis = -1;
  // Widened along x: the centre must run within the box's own y range, edges included.
  if (Slab(d, {lo.x - r, lo.y}, {hi.x + r, hi.y}, false, true, enter, exit, axis) && exit > 0.0f) {
    best = std::max(enter, 0.0f);
    normal = FaceNormal(d, axis);
  }
  if (Slab(d, {lo.x, lo.y - r}, {hi.x, hi.y + r}, true, false, enter, exit, axis) && exit > 0.0f &&
      std::max(enter, 0.0f) < best) {
    best = std::max(enter, 0.0f);
    normal = FaceNormal(d, axis);
  }
  const Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}};
  for (const Vec2& c : corners) {
    // |t d - c| = r with |d| = 1; a tangent line (no positive discriminant) only grazes. The distance of
    // the corner from the line comes from the cross product, which is exact on axis-aligned sweeps.
    const float b = Vec2::Dot(d, c);
    const float side = d.x * c.y - d.y * c.x;
    const float disc = r * r - side * side;
    if (disc <= 0.0f) continue;
    const float s = std::sqrt(disc);
    if (b + s <= 0.0f) continue;
    const float t = std::max(b - s, 0.0f);
    if (t < best) {
      best = t;
      normal = (d * t - c).Normalized();
    }
  }
  if (best == kInf) return std::nullopt;
  return Touch{best, normal, false};
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// clamp(floor(c), 0, n - 1) for a cell coordinate that is not NaN, in fewer steps than std::floor takes
// without SSE4.1: once clamped the coordinate is not negative, so truncation is its floor.
int CellIndex(float c, int n) { return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(n - 1))); }

// The full hit of a touch found on the box with bounds b: origin + d * t - normal * r when it starts
// outside. Written a field at a time: storing the vectors whole makes the compiler join two 4-byte
// stores into an 8-byte load, which stalls on store forwarding.
void FillHit(RaycastHit2D& hit, BoxCollider2D& box, const Bounds2D& b, Vec2 origin, Vec2 d, float r, const Touch& touch) {
  hit.collider = &box;
  hit.gameObject = &box.gameObject();
  hit.distance = touch.t;
  hit.normal.x = touch.normal.x;
  hit.normal.y = touch.normal.y;
  if (touch.startInside) {
    hit.point.x = std::clamp(origin.x, b.min.x, b.max.x);
    hit.point.y = std::clamp(origin.y, b.min.y, b.max.y);
  } else {
    hit.point.x = (origin.x + d.x * touch.t) - touch.normal.x * r;
    hit.point.y = (origin.y + d.y * touch.t) - touch.normal.y * r;
  }
}

}  // namespace

// ---- registration ----

void PhysicsWorld::Register(BoxCollider2D& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.hasLastBounds_ = false;
  c.contactCount_ = 0;
  c.order_ = nextOrder_++;
  Transform& t = c.gameObject().transform();
  c.nextOnTransform_ = t.boxes_;
  t.boxes_ = &c;
  t.AddBoxesBelow(1);
  c.boundsStale_ = false;
  c.cachedBounds_ = c.bounds();
  colliders_.push_back(&c);
  c.stepIndex_ = colliders_.size() - 1;
  MarkPending(c);
  grid_.Insert(c);
}

void PhysicsWorld::Unregister(BoxCollider2D& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  std::erase(colliders_, &c);
  indicesStale_ = true;
  if (c.stepPending_) {
    std::erase(pending_, &c);
    c.stepPending_ = false;
  }
  Transform& t = c.gameObject().transform();
  for (BoxCollider2D** at = &t.boxes_; *at; at = &(*at)->nextOnTransform_) {
    if (*at == &c) {
      *at = c.nextOnTransform_;
      break;
    }
  }
  c.nextOnTransform_ = nullptr;
  t.AddBoxesBelow(-1);
  if (c.boundsStale_) {
    std::erase(stale_, &c);
    c.boundsStale_ = false;
  }
  grid_.Remove(c);
  if (c.contactCount_ > 0) {
    for (std::size_t i = contacts_.size(); i-- > 0;) {
      Contact& k = contacts_[i];
      if (k.a != &c && k.b != &c) continue;
      --(k.a == &c ? k.b : k.a)->contactCount_;
      contacts_[i] = contacts_.back();
      contacts_.pop_back();
    }
  }
  c.contactCount_ = 0;
  // A handler may disable a box while enters are being delivered; its remaining enters are dropped.
  for (Enter& e : enters_) {
    if (e.a == &c) e.a = nullptr;
    if (e.b == &c) e.b = nullptr;
  }
}

void PhysicsWorld::MarkPending(BoxCollider2D& c) const {
  if (c.stepPending_) return;
  c.stepPending_ = true;
  pending_.push_back(&c);
}

void PhysicsWorld::MarkStale(BoxCollider2D& c) {
  if (c.boundsStale_) return;
  c.boundsStale_ = true;
  stale_.push_back(&c);
}

void PhysicsWorld::RefreshNow() const {
  for (BoxCollider2D* c : stale_) {
    c->boundsStale_ = false;
    c->cachedBounds_ = c->bounds();
    MarkPending(*c);
    grid_.Update(*c);
  }
  stale_.clear();
  if (grid_.WantsRebuild() || (grid_.Empty() && !colliders_.empty())) grid_.Rebuild(colliders_);
#ifndef NDEBUG
  // A transform value written a component at a time is not seen; catch it where tests run.
  for (const BoxCollider2D* c : colliders_) {
    const Bounds2D now = c->bounds();
    if (std::memcmp(&now, &c->cachedBounds_, sizeof now) != 0) {
      std::fprintf(stderr, "PhysicsWorld: the box of \"%s\" moved without telling the queries\n",
                   c->gameObject().name.c_str());
      std::abort();
    }
  }
#endif
}

// ---- queries ----

bool PhysicsWorld::Visible(const BoxCollider2D& c, int layerMask) const {
  if (c.isTrigger) return false;
  const GameObject& go = c.gameObject();
  if (go.IsDestroyed()) return false;
  const int layer = go.layer;
  if (layer < 0 || layer > 31 || layer == Layers::Hidden) return false;
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

bool PhysicsWorld::Touches(const BoxCollider2D& c, Vec2 origin, Vec2 d, float r, float maxT, int layerMask,
                           float& t, Vec2& normal, bool& startInside) const {
  const Bounds2D& b = c.cachedBounds_;
  if (!Finite(b.min) || !Finite(b.max)) return false;
  if (OutOfReach(d, r, b.min - origin, b.max - origin, maxT)) return false;
  if (!Visible(c, layerMask)) return false;
  const int a = d.x != 0.0f ? 0 : 1;
  const auto touch = r > 0.0f ? CircleBox(d, r, b.min - origin, b.max - origin) : AxisRayBox(d, a, b.min - origin, b.max - origin);
  if (!touch || touch->t > maxT) return false;
  t = touch->t;
  normal = touch->normal;
  startInside = touch->startInside;
  return true;
}

bool PhysicsWorld::Test(const BoxCollider2D& c, Vec2 origin, Vec2 d, float r, float maxT, int layerMask,
                        RaycastHit2D& hit) const {
  const Bounds2D& b = c.cachedBounds_;
  if (!Finite(b.min) || !Finite(b.max)) return false;  // a broken position must not catch every query
  if (OutOfReach(d, r, b.min - origin, b.max - origin, maxT)) return false;
  if (!Visible(c, layerMask)) return false;
  const auto touch = r > 0.0f ? CircleBox(d, r, b.min - origin, b.max - origin) : RayBox(d, b.min - origin, b.max - origin);
  if (!touch || touch->t > maxT) return false;
  FillHit(hit, *const_cast<BoxCollider2D*>(&c), b, origin, d, r, *touch);
  return true;
}

// Nearest first; equal distances in registration order, as a scan of every box finds them.
bool PhysicsWorld::Before(const RaycastHit2D& a, const RaycastHit2D& b) {
  return a.distance != b.distance ? a.distance < b.distance : a.collider->order_ < b.collider->order_;
}

namespace {
// How far a float computation on these coordinates may stray from the exact value, with room to spare.
float Slack(Vec2 origin, float r) { return 1e-4f * (1.0f + std::max(std::fabs(origin.x), std::fabs(origin.y)) + r); }
}  // namespace

std::uint32_t PhysicsWorld::NextStamp() const {
  if (++stamp_ == 0) {
    for (BoxCollider2D* c : colliders_) c->queryStamp_ = 0;
    stamp_ = 1;
  }
  return stamp_;
}

namespace {
// floor(c) for a cell coordinate, held to [-1, n] first: the conversion would not survive coordinates
// beyond int's range, and truncation stands in for std::floor, which takes many more steps without
// SSE4.1. The comparisons with the grid's ends come out as they would for the unclamped floor.
int CellFloor(float c, int n) {
  const float held = c < -1.0f ? -1.0f : (c > static_cast<float>(n) ? static_cast<float>(n) : c);
  const int t = static_cast<int>(held);
  return static_cast<float>(t) > held ? t - 1 : t;
}
}  // namespace

bool PhysicsWorld::CellsNear(Vec2 lo, Vec2 hi, CellSpan& span) const {
  if (grid_.Empty()) return false;
  const float cx0 = grid_.CellCoord(lo.x, 0), cx1 = grid_.CellCoord(hi.x, 0);
  const float cy0 = grid_.CellCoord(lo.y, 1), cy1 = grid_.CellCoord(hi.y, 1);
  if (std::isnan(cx0) || std::isnan(cx1) || std::isnan(cy0) || std::isnan(cy1)) return false;
  const int w = grid_.Width(), h = grid_.Height();
  const int x0 = CellFloor(cx0, w), x1 = CellFloor(cx1, w), y0 = CellFloor(cy0, h), y1 = CellFloor(cy1, h);
  if (!(x1 >= 0 && y1 >= 0 && x0 < w && y0 < h)) return false;
  span.x0 = std::max(x0, 0);
  span.y0 = std::max(y0, 0);
  span.x1 = std::min(x1, w - 1);
  span.y1 = std::min(y1, h - 1);
  return true;
}

template <class F>
void PhysicsWorld::ForEachIn(const CellSpan& span, F&& f) const {
  const std::uint32_t stamp = NextStamp();
  for (int y = span.y0; y <= span.y1; ++y) {
    for (int x = span.x0; x <= span.x1; ++x) {
      grid_.ForEachInCell(x, y, [&](BoxCollider2D& c) {
        if (c.queryStamp_ == stamp) return;
        c.queryStamp_ = stamp;
        f(c);
      });
    }
  }
}

template <class F>
void PhysicsWorld::ForEachNear(Vec2 lo, Vec2 hi, F&& f) const {
  for (BoxCollider2D* c : grid_.Outside()) f(*c);
  CellSpan span;
  if (CellsNear(lo, hi, span)) ForEachIn(span, f);
}

bool PhysicsWorld::ShortSweep(Vec2 origin, float r, Vec2 d, float maxT, int layerMask, std::vector<RaycastHit2D>* all,
                              std::optional<RaycastHit2D>& result) const {
  if (!std::isfinite(maxT)) return false;
  // Every box the sweep can touch meets the rectangle around its path; the slack covers the rounding
  // of the exact tests, as for the overlap queries.
  const float grow = r + Slack(origin, r + maxT);
  const Vec2 end = origin + d * maxT;
  const Vec2 lo{std::min(origin.x, end.x) - grow, std::min(origin.y, end.y) - grow};
  const Vec2 hi{std::max(origin.x, end.x) + grow, std::max(origin.y, end.y) + grow};
  if (!Finite(lo) || !Finite(hi)) return false;
  CellSpan span;
  const bool inGrid = CellsNear(lo, hi, span);
  // A long sweep across the cells is no cheaper than the plain scan.
  if (inGrid && static_cast<std::size_t>(span.x1 - span.x0 + 1) * static_cast<std::size_t>(span.y1 - span.y0 + 1) >
                    std::max<std::size_t>(kShortSweepCells, colliders_.size())) {
    return false;
  }
  bool unordered = false;  // a NaN distance, which the scan's order would treat differently
  const BoxCollider2D* bestBox = nullptr;
  RaycastHit2D hit;
  auto consider = [&](const BoxCollider2D& c) {
    if (!Test(c, origin, d, r, maxT, layerMask, hit)) return;
    if (std::isnan(hit.distance)) unordered = true;
    if (all) {
      all->push_back(hit);
    } else if (!bestBox || hit.distance < result->distance ||
               (hit.distance == result->distance && c.order_ < bestBox->order_)) {
      bestBox = &c;
      result = hit;
    }
  };
  for (const BoxCollider2D* c : grid_.Outside()) consider(*c);
  if (inGrid) ForEachIn(span, consider);
  if (unordered) {
    result.reset();
    if (all) all->clear();
    return false;
  }
  if (all) {
    // Equal distances in registration order, as the scan's insertion keeps them.
    std::sort(all->begin(), all->end(), Before);
    if (!all->empty()) result = all->front();
  }
  return true;
}

std::optional<RaycastHit2D> PhysicsWorld::GridSweep(Vec2 origin, float r, Vec2 d, float maxT, int layerMask,
                                                    std::vector<RaycastHit2D>* all) const {
  const int a = d.x != 0.0f ? 0 : 1;  // the axis the sweep runs along
  const int p = 1 - a;
  const float s = a == 0 ? d.x : d.y;  // +1 or -1
  const float along = a == 0 ? origin.x : origin.y;
  const float across = a == 0 ? origin.y : origin.x;
  const float slack = Slack(origin, r);

  // The nearest so far as plain values; its full hit is worked out once, at the end.
  const BoxCollider2D* bestBox = nullptr;
  float bestT = kInf;
  Vec2 bestNormal;
  bool bestInside = false;
  RaycastHit2D hit;
  auto consider = [&](const BoxCollider2D& c) {
    if (all) {
      if (Test(c, origin, d, r, maxT, layerMask, hit)) all->push_back(hit);
      return;
    }
    float t;
    Vec2 normal;
    bool inside;
    if (!Touches(c, origin, d, r, maxT, layerMask, t, normal, inside)) return;
    if (!bestBox || t < bestT || (t == bestT && c.order_ < bestBox->order_)) {
      bestBox = &c;
      bestT = t;
      bestNormal = normal;
      bestInside = inside;
    }
  };
  for (const BoxCollider2D* c : grid_.Outside()) consider(*c);

  const int across_n = p == 0 ? grid_.Width() : grid_.Height();
  const int along_n = a == 0 ? grid_.Width() : grid_.Height();
  const float q0 = std::floor(grid_.CellCoord(across - r - slack, p));
  const float q1 = std::floor(grid_.CellCoord(across + r + slack, p));
  // The cells from just behind the start (boxes around it) to just past the end, nearest first.
  const float backCoord = grid_.CellCoord(along - s * (r + slack), a);
  const float reach = maxT + r + slack;  // may be infinite
  const float endCoord = grid_.CellCoord(along + s * reach, a);
  const float c0 = std::floor(backCoord);
  const float c1 = std::floor(endCoord);
  const bool rowsMeet = q1 >= 0.0f && q0 < static_cast<float>(across_n);
  const bool colsMeet = s > 0 ? (c1 >= 0.0f && c0 < static_cast<float>(along_n)) : (c0 >= 0.0f && c1 < static_cast<float>(along_n));
  if (rowsMeet && colsMeet) {
    const int r0 = std::max(0, static_cast<int>(q0));
    const int r1 = std::min(across_n - 1, static_cast<int>(q1));
    const int first = static_cast<int>(std::clamp(c0, 0.0f, static_cast<float>(along_n - 1)));
    const int last = static_cast<int>(std::clamp(c1, 0.0f, static_cast<float>(along_n - 1)));
    const int step = s > 0 ? 1 : -1;
    const float cell = grid_.CellSize();
    const float base = grid_.Origin(a);
    const std::uint32_t stamp = NextStamp();
    for (int col = first;; col += step) {
      if (bestBox) {
        // A box first listed in this cell or beyond starts past the cell's near line.
        const float nearLine = base + static_cast<float>(s > 0 ? col : col + 1) * cell;
        if (s * (nearLine - along) - r - slack > bestT) break;
      }
      for (int row = r0; row <= r1; ++row) {
        grid_.ForEachInCell(a == 0 ? col : row, a == 0 ? row : col, [&](const BoxCollider2D& c) {
          if (c.queryStamp_ == stamp) return;
          c.queryStamp_ = stamp;
          consider(c);
        });
      }
      if (col == last) break;
    }
  }
  // One object returned by every path, built in place (see GridRay).
  std::optional<RaycastHit2D> result;
  if (all) {
    std::sort(all->begin(), all->end(), Before);
    if (!all->empty()) result = all->front();
  } else if (bestBox) {
    FillHit(result.emplace(), *const_cast<BoxCollider2D*>(bestBox), bestBox->cachedBounds_, origin, d, r,
            Touch{bestT, bestNormal, bestInside});
  }
  return result;
}

// GridSweep's nearest hit cut down to a ray along axis A (d is +-1 on it, +-0 on the other): the
// operations of AxisRayBox on the same values, so the same distances. No stamps, since meeting a box
// twice changes nothing in a search of the nearest, and visibility is read only for a box that would
// become the nearest.
template <int A>
std::optional<RaycastHit2D> PhysicsWorld::GridRay(Vec2 origin, Vec2 d, float maxT, int layerMask) const {
  constexpr int P = 1 - A;
  const float s = A == 0 ? d.x : d.y;
  const float along = A == 0 ? origin.x : origin.y;
  const float across = A == 0 ? origin.y : origin.x;
  const float slack = Slack(origin, 0.0f);

  const BoxCollider2D* bestBox = nullptr;
  float bestT = kInf;
  bool bestInside = false;
  // Boxes in the grid and its side list have finite bounds (BoxGrid::Insert), so no check for that here.
  auto consider = [&](const BoxCollider2D& c) {
    const Bounds2D& b = c.cachedBounds_;
    const float lp = (A == 0 ? b.min.y : b.min.x) - across;
    const float hp = (A == 0 ? b.max.y : b.max.x) - across;
    if (!(lp < 0.0f && 0.0f < hp)) return;
    // Times s, which is +-1: the same bits as the division.
    float enter = ((A == 0 ? b.min.x : b.min.y) - along) * s;
    float exit = ((A == 0 ? b.max.x : b.max.y) - along) * s;
    if (enter > exit) std::swap(enter, exit);
    if (!(enter < exit) || exit <= 0.0f) return;
    const bool inside = enter < 0.0f;
    const float t = inside ? 0.0f : (enter > 0.0f ? enter : 0.0f);
    if (t > maxT) return;
    if (bestBox && !(t < bestT || (t == bestT && c.order_ < bestBox->order_))) return;
    if (!Visible(c, layerMask)) return;
    bestBox = &c;
    bestT = t;
    bestInside = inside;
  };
  for (const BoxCollider2D* c : grid_.Outside()) consider(*c);

  const int width = grid_.Width();
  const int across_n = P == 0 ? width : grid_.Height();
  const int along_n = A == 0 ? width : grid_.Height();
  // GridSweep's cell range, with the floors left to CellIndex.
  const float q0 = grid_.CellCoord(across - slack, P);
  const float q1 = grid_.CellCoord(across + slack, P);
  const float c0 = grid_.CellCoord(along - s * slack, A);
  const float c1 = grid_.CellCoord(along + s * (maxT + slack), A);  // may be infinite
  const bool rowsMeet = q1 >= 0.0f && q0 < static_cast<float>(across_n);
  const bool colsMeet = s > 0 ? (c1 >= 0.0f && c0 < static_cast<float>(along_n)) : (c0 >= 0.0f && c1 < static_cast<float>(along_n));
  if (!grid_.Empty() && rowsMeet && colsMeet) {
    const int r0 = CellIndex(q0, across_n);
    const int r1 = CellIndex(q1, across_n);
    const int first = CellIndex(c0, along_n);
    const int last = CellIndex(c1, along_n);
    const int step = s > 0 ? 1 : -1;
    const float cell = grid_.CellSize();
    const float base = grid_.Origin(A);
    // Cell indices: a step along the ray and a step across it.
    const std::ptrdiff_t alongStride = A == 0 ? step : static_cast<std::ptrdiff_t>(step) * width;
    const std::ptrdiff_t acrossStride = A == 0 ? width : 1;
    std::ptrdiff_t at = A == 0 ? static_cast<std::ptrdiff_t>(r0) * width + first : static_cast<std::ptrdiff_t>(first) * width + r0;
    for (int col = first;; col += step, at += alongStride) {
      if (bestBox) {
        // A box first listed in this cell or beyond starts past the cell's near line.
        const float nearLine = base + static_cast<float>(s > 0 ? col : col + 1) * cell;
        if (s * (nearLine - along) - slack > bestT) break;
      }
      if (r0 == r1) {
        grid_.ForEachInCell(static_cast<std::size_t>(at), consider);  // a ray off the cell lines
      } else {
        std::ptrdiff_t rowAt = at;
        for (int row = r0; row <= r1; ++row, rowAt += acrossStride) grid_.ForEachInCell(static_cast<std::size_t>(rowAt), consider);
      }
      if (col == last) break;
    }
  }
  // One object returned by every path, so it is built in place (a second return would make a copy of
  // it, read back in pieces wider than they were written).
  std::optional<RaycastHit2D> hit;
  if (bestBox) {
    const Touch touch{bestT, bestInside ? -d : FaceNormal(d, A), bestInside};
    FillHit(hit.emplace(), *const_cast<BoxCollider2D*>(bestBox), bestBox->cachedBounds_, origin, d, 0.0f, touch);
  }
  return hit;
}

namespace {
// The axis a direction runs along (0 for x) and its unit vector, or -1 for other directions and for
// lengths where that shortcut does not hold. Along an axis Normalized() gives (+-0, +-1) or (+-1, +-0)
// exactly (the square root of a square is exact away from overflow and underflow); taken here without
// its division and root.
int AxisOf(Vec2 direction, Vec2& d) {
  const float ax = std::fabs(direction.x), ay = std::fabs(direction.y);
  if (ax == 0.0f && ay >= 1e-6f && ay <= 1e6f) {
    d = {std::copysign(0.0f, direction.x), std::copysign(1.0f, direction.y)};
    return 1;
  }
  if (ay == 0.0f && ax >= 1e-6f && ax <= 1e6f) {
    d = {std::copysign(1.0f, direction.x), std::copysign(0.0f, direction.y)};
    return 0;
  }
  return -1;
}
}  // namespace

std::optional<RaycastHit2D> PhysicsWorld::Sweep(Vec2 origin, float radius, Vec2 direction, float distance,
                                                int layerMask, std::vector<RaycastHit2D>* all) const {
  if (all) all->clear();
  if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || std::isnan(distance)) return std::nullopt;
  Refresh();
  const float r = radius > 0.0f ? radius : 0.0f;
  const float maxT = distance > 0.0f ? distance : 0.0f;
  const bool ray = r == 0.0f && !all;
  if (useGrid_) {
    Vec2 d;
    const int a = AxisOf(direction, d);
    if (a >= 0 && !ray) return GridSweep(origin, r, d, maxT, layerMask, all);
    if (a == 0) return GridRay<0>(origin, d, maxT, layerMask);
    if (a == 1) return GridRay<1>(origin, d, maxT, layerMask);
  }
  const Vec2 d = direction.Normalized();
  const bool alongAxis = (d.x == 0.0f && (d.y == 1.0f || d.y == -1.0f)) || (d.y == 0.0f && (d.x == 1.0f || d.x == -1.0f));
  if (useGrid_ && alongAxis) {
    if (!ray) return GridSweep(origin, r, d, maxT, layerMask, all);
    return d.x != 0.0f ? GridRay<0>(origin, d, maxT, layerMask) : GridRay<1>(origin, d, maxT, layerMask);
  }

  if (useGrid_) {
    std::optional<RaycastHit2D> near;
    if (ShortSweep(origin, r, d, maxT, layerMask, all, near)) return near;
  }

  std::optional<RaycastHit2D> best;
  RaycastHit2D hit;
  for (const BoxCollider2D* c : colliders_) {
    if (!Test(*c, origin, d, r, maxT, layerMask, hit)) continue;
    if (all) {
      // Insertion after every equal distance keeps registration order among ties, without a sort buffer.
      all->push_back(hit);
      auto at = std::upper_bound(all->begin(), all->end() - 1, hit.distance,
                                 [](float v, const RaycastHit2D& h) { return v < h.distance; });
      std::rotate(at, all->end() - 1, all->end());
    }
    if (!best || hit.distance < best->distance) best = hit;
  }
  return best;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) const {
  // The common case, Sweep's first steps for a ray along an axis (whose direction is then finite).
  Vec2 d;
  const int a = useGrid_ ? AxisOf(direction, d) : -1;
  if (a >= 0 && Finite(origin) && !std::isnan(distance)) {
    Refresh();
    const float maxT = distance > 0.0f ? distance : 0.0f;
    return a == 0 ? GridRay<0>(origin, d, maxT, layerMask) : GridRay<1>(origin, d, maxT, layerMask);
  }
  return Sweep(origin, 0.0f, direction, distance, layerMask, nullptr);
}

std::optional<RaycastHit2D> PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                     int layerMask) const {
  return Sweep(origin, radius, direction, distance, layerMask, nullptr);
}

void PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, int layerMask,
                                 std::vector<RaycastHit2D>& hits) const {
  Sweep(origin, radius, direction, distance, layerMask, &hits);
}

BoxCollider2D* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask) const {
  if (!Finite(point)) return nullptr;
  Refresh();
  auto contains = [&](const BoxCollider2D& c) {
    const Bounds2D& b = c.cachedBounds_;
    return Visible(c, layerMask) && b.min.x <= point.x && point.x <= b.max.x && b.min.y <= point.y && point.y <= b.max.y;
  };
  BoxCollider2D* found = nullptr;
  if (!useGrid_) {
    for (BoxCollider2D* c : colliders_) {
      if (contains(*c)) return c;
    }
    return nullptr;
  }
  const float slack = Slack(point, 0.0f);
  ForEachNear(point - Vec2{slack, slack}, point + Vec2{slack, slack}, [&](BoxCollider2D& c) {
    if ((!found || c.order_ < found->order_) && contains(c)) found = &c;
  });
  return found;
}

BoxCollider2D* PhysicsWorld::OverlapBox(Vec2 centre, Vec2 size, int layerMask) const {
  Refresh();
  const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  const Bounds2D area{centre - half, centre + half};
  auto overlaps = [&](const BoxCollider2D& c) { return Visible(c, layerMask) && BoxCollider2D::Overlaps(area, c.cachedBounds_); };
  if (!useGrid_ || !Finite(area.min) || !Finite(area.max)) {
    for (BoxCollider2D* c : colliders_) {
      if (overlaps(*c)) return c;
    }
    return nullptr;
  }
  BoxCollider2D* found = nullptr;
  const float slack = Slack(centre, std::max(half.x, half.y));
  ForEachNear(area.min - Vec2{slack, slack}, area.max + Vec2{slack, slack}, [&](BoxCollider2D& c) {
    if ((!found || c.order_ < found->order_) && overlaps(c)) found = &c;
  });
  return found;
}

// ---- trigger contacts ----

bool PhysicsWorld::InContact(const BoxCollider2D& a, const BoxCollider2D& b) const {
  if (a.contactCount_ == 0 || b.contactCount_ == 0) return false;
  return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& k) {
    return (k.a == &a && k.b == &b) || (k.a == &b && k.b == &a);
  });
}

void PhysicsWorld::RemoveContact(BoxCollider2D& a, BoxCollider2D& b) {
  for (std::size_t i = 0; i < contacts_.size(); ++i) {
    const Contact& k = contacts_[i];
    if ((k.a == &a && k.b == &b) || (k.a == &b && k.b == &a)) {
      --a.contactCount_;
      --b.contactCount_;
      contacts_[i] = contacts_.back();
      contacts_.pop_back();
      return;
    }
  }
}

void PhysicsWorld::CheckPair(std::size_t i, std::size_t j) {
  BoxCollider2D* a = colliders_[i];
  BoxCollider2D* b = colliders_[j];
  const bool overlapping = (a->isTrigger || b->isTrigger) && BoxCollider2D::Overlaps(a->cachedBounds_, b->cachedBounds_);
  const bool inContact = InContact(*a, *b);
  // Most pairs stay as they were; only a change needs the objects.
  if (overlapping == inContact) return;
  if (a->gameObject().IsDestroyed() || b->gameObject().IsDestroyed()) return;
  if (&a->gameObject() == &b->gameObject()) return;
  if (overlapping) {
    contacts_.push_back({a, b});
    ++a->contactCount_;
    ++b->contactCount_;
    enters_.push_back({i, j, a, b});
  } else {
    RemoveContact(*a, *b);
  }
}

void PhysicsWorld::Deliver(std::size_t enterIndex, bool toFirst) {
  // Re-read the pair before every call: a handler may disable either box, or tear its object down.
  for (std::size_t i = 0;; ++i) {
    const Enter& e = enters_[enterIndex];
    if (!e.a || !e.b) return;
    BoxCollider2D& self = toFirst ? *e.a : *e.b;
    BoxCollider2D& other = toFirst ? *e.b : *e.a;
    const auto& components = self.gameObject().components();
    if (i >= components.size()) return;
    Component* c = components[i].get();
    if (c->IsActiveAndEnabled()) c->OnTriggerEnter2D(other);
  }
}

void PhysicsWorld::Step(Scene& /*scene*/) {
  if (stepping_) return;
  stepping_ = true;
  Refresh();
  const std::size_t n = colliders_.size();
  if (indicesStale_) {
    for (std::size_t i = 0; i < n; ++i) colliders_[i]->stepIndex_ = i;
    indicesStale_ = false;
  }
  // A box's cached bounds change only when it registers or is refreshed, so only those queued can have
  // moved since the last step; the others keep their last bounds.
  movers_.clear();
  for (BoxCollider2D* c : pending_) {
    c->stepPending_ = false;
    const bool moved = !c->hasLastBounds_ || !(c->lastBounds_ == c->cachedBounds_);
    c->lastBounds_ = c->cachedBounds_;
    c->hasLastBounds_ = true;
    if (moved && !c->gameObject().IsDestroyed()) movers_.push_back(c->stepIndex_);
  }
  pending_.clear();
  std::sort(movers_.begin(), movers_.end());

  // Only pairs with a box that moved (or appeared) can change; the others keep their contact state.
  // A mover's pairs that can change are those it overlaps (its grid neighbours) and those it was in
  // contact with. Checking a pair twice changes nothing, so the two lists may meet.
  enters_.clear();
  for (std::size_t m : movers_) {
    BoxCollider2D& mover = *colliders_[m];
    auto check = [&](const BoxCollider2D& other) {
      const std::size_t j = other.stepIndex_;
      if (j != m) CheckPair(std::min(m, j), std::max(m, j));
    };
    partners_.clear();
    if (mover.contactCount_ > 0) {
      for (const Contact& k : contacts_) {
        if (k.a == &mover) partners_.push_back(k.b);
        if (k.b == &mover) partners_.push_back(k.a);
      }
    }
    const Bounds2D& box = mover.cachedBounds_;
    if (useGrid_ && Finite(box.min) && Finite(box.max)) {
      const float slack = Slack(box.min, std::max(box.max.x - box.min.x, box.max.y - box.min.y));
      ForEachNear(box.min - Vec2{slack, slack}, box.max + Vec2{slack, slack}, check);
    } else {
      for (std::size_t j = 0; j < n; ++j) check(*colliders_[j]);
    }
    for (const BoxCollider2D* other : partners_) check(*other);
  }
  std::sort(enters_.begin(), enters_.end(),
            [](const Enter& x, const Enter& y) { return x.ia != y.ia ? x.ia < y.ia : x.ib < y.ib; });

  for (std::size_t k = 0; k < enters_.size(); ++k) {
    Deliver(k, true);
    Deliver(k, false);
  }
  enters_.clear();
  stepping_ = false;
}

}  // namespace engine
