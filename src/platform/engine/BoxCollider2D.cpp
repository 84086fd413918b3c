/*
 * Gives a box its world extent and ties it to the physics world: enabling registers it, disabling
 * unregisters it, and a transform write in between marks its cached bounds stale.
 */
#include "platform/engine/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"

namespace engine {

Bounds2D BoxCollider2D::bounds() const {
  const Vec2 p = transform().position().xy();
  const Vec2 centre{p.x + offset.x, p.y + offset.y};
  // A negative size would put max below min and make every overlap test fail, so the magnitude
  // counts: -2 gives a half of 1.
  const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  return {centre - half, centre + half};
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
