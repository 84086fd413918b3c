#include "platform/engine/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"

namespace engine {

namespace {

// Transform::position() composed top-down in one pass, with the same operations in the same order, so
// the result is bit-identical; queries call this for every box, and the recursive form costs most of a
// query. Rotated ancestors (never on the grid) take the general path.
Vec2 WorldPosition(const Transform& t) {
  constexpr int kMaxDepth = 16;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const GameObject* p = t.parent(); p; p = p->transform().parent()) {
    if (depth == kMaxDepth) return t.position().xy();
    chain[depth++] = &p->transform();
  }
  if (depth == 0) return t.localPosition.xy();
  const Transform& root = *chain[depth - 1];
  float px = root.localPosition.x, py = root.localPosition.y;
  float sx = root.localScale.x, sy = root.localScale.y;
  float rot = root.localEulerAngles.z;
  for (int i = depth - 2; i >= -1; --i) {
    const Transform& c = i >= 0 ? *chain[i] : t;
    if (rot != 0.0f) return t.position().xy();
    px = px + sx * c.localPosition.x;
    py = py + sy * c.localPosition.y;
    sx = sx * c.localScale.x;
    sy = sy * c.localScale.y;
    rot = c.localEulerAngles.z + rot;
  }
  return {px, py};
}

}  // namespace

Bounds2D BoxCollider2D::bounds() const {
  const Vec2 p = WorldPosition(transform());
  const Vec2 centre{p.x + offset.x, p.y + offset.y};
  const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return {centre - half, centre + half};
}

bool BoxCollider2D::Overlaps(const Bounds2D& a, const Bounds2D& b) {
  const float dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float dy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return dx > kContactSlack && dy > kContactSlack;
}

bool BoxCollider2D::IsTouching(const BoxCollider2D& other) const {
  if (!registered_ || !other.registered_ || &other == this) return false;
  return Overlaps(bounds(), other.bounds());
}

void BoxCollider2D::TransformMoved() {
  if (registered_) engine().physics().MarkStale(*this);
}

void BoxCollider2D::OnEnable() { engine().physics().Register(*this); }

void BoxCollider2D::OnDisable() { engine().physics().Unregister(*this); }

}  // namespace engine
