#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

// ---- registration ----

void PhysicsWorld::Register(BoxCollider2D& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.hasLastBounds_ = false;
  c.contactCount_ = 0;
  colliders_.push_back(&c);
}

void PhysicsWorld::Unregister(BoxCollider2D& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  std::erase(colliders_, &c);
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

// ---- queries ----

bool PhysicsWorld::Visible(const BoxCollider2D& c, int layerMask) const {
  if (c.isTrigger) return false;
  const GameObject& go = c.gameObject();
  if (go.IsDestroyed()) return false;
  const int layer = go.layer;
  if (layer < 0 || layer > 31 || layer == Layers::Hidden) return false;
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

std::optional<RaycastHit2D> PhysicsWorld::Sweep(Vec2 origin, float radius, Vec2 direction, float distance,
                                                int layerMask, std::vector<RaycastHit2D>* all) const {
  if (all) all->clear();
  if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || std::isnan(distance)) return std::nullopt;
  const Vec2 d = direction.Normalized();
  const float r = radius > 0.0f ? radius : 0.0f;
  const float maxT = distance > 0.0f ? distance : 0.0f;

  std::optional<RaycastHit2D> best;
  for (BoxCollider2D* c : colliders_) {
    if (!Visible(*c, layerMask)) continue;
    const Bounds2D b = c->bounds();
    if (!Finite(b.min) || !Finite(b.max)) continue;  // a broken position must not catch every query
    if (OutOfReach(d, r, b.min - origin, b.max - origin, maxT)) continue;
    const auto touch = r > 0.0f ? CircleBox(d, r, b.min - origin, b.max - origin) : RayBox(d, b.min - origin, b.max - origin);
    if (!touch || touch->t > maxT) continue;
    RaycastHit2D hit{c, &c->gameObject(), touch->t, {}, touch->normal};
    if (touch->startInside) {
      hit.point = {std::clamp(origin.x, b.min.x, b.max.x), std::clamp(origin.y, b.min.y, b.max.y)};
    } else {
      hit.point = origin + d * touch->t - touch->normal * r;
    }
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
  for (BoxCollider2D* c : colliders_) {
    if (!Visible(*c, layerMask)) continue;
    const Bounds2D b = c->bounds();
    if (b.min.x <= point.x && point.x <= b.max.x && b.min.y <= point.y && point.y <= b.max.y) return c;
  }
  return nullptr;
}

BoxCollider2D* PhysicsWorld::OverlapBox(Vec2 centre, Vec2 size, int layerMask) const {
  const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  const Bounds2D area{centre - half, centre + half};
  for (BoxCollider2D* c : colliders_) {
    if (Visible(*c, layerMask) && BoxCollider2D::Overlaps(area, c->bounds())) return c;
  }
  return nullptr;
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
  const StepBox& si = stepBoxes_[i];
  const StepBox& sj = stepBoxes_[j];
  if (!si.usable || !sj.usable) return;
  BoxCollider2D* a = colliders_[i];
  BoxCollider2D* b = colliders_[j];
  if (&a->gameObject() == &b->gameObject()) return;
  const bool overlapping = (a->isTrigger || b->isTrigger) && BoxCollider2D::Overlaps(si.box, sj.box);
  const bool inContact = InContact(*a, *b);
  if (overlapping && !inContact) {
    contacts_.push_back({a, b});
    ++a->contactCount_;
    ++b->contactCount_;
    enters_.push_back({i, j, a, b});
  } else if (!overlapping && inContact) {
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
  const std::size_t n = colliders_.size();
  stepBoxes_.resize(n);
  movers_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    BoxCollider2D& c = *colliders_[i];
    const Bounds2D box = c.bounds();
    const bool moved = !c.hasLastBounds_ || !(c.lastBounds_ == box);
    const bool usable = !c.gameObject().IsDestroyed();
    c.lastBounds_ = box;
    c.hasLastBounds_ = true;
    stepBoxes_[i] = {box, moved, usable};
    if (moved && usable) movers_.push_back(i);
  }

  // Only pairs with a box that moved (or appeared) can change; the others keep their contact state.
  enters_.clear();
  for (std::size_t m : movers_) {
    for (std::size_t j = 0; j < n; ++j) {
      if (j == m) continue;
      const bool otherMover = stepBoxes_[j].moved && stepBoxes_[j].usable;
      if (otherMover && j < m) continue;  // that pair was checked from j
      CheckPair(std::min(m, j), std::max(m, j));
    }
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
