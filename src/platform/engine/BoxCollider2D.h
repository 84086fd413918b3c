#pragma once
// An axis-aligned box attached to an object, seen by the 2D queries and the trigger contacts.
//
// The box is centred on the object's world position plus `offset` and measures `size` in world units.
// The object's scale and rotation are ignored on purpose: on the grid a box must keep filling its cells
// while the sprite is punched, pulsed or turned.
//
// The world keeps each registered box's bounds cached and refreshes them when a transform at or above
// the box is written (see LocalVec3). Set `offset` and `size` before the box is enabled, or call
// BoundsChanged() after changing them.
#include <algorithm>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class PhysicsWorld;

// World-space extent of a box.
struct Bounds2D {
  Vec2 min;
  Vec2 max;
  constexpr bool operator==(const Bounds2D&) const = default;
};

class BoxCollider2D : public Component {
 public:
  // Boxes whose overlap is this thin on either axis do not touch: neighbours on the grid share edges.
  static constexpr float kContactSlack = 1e-4f;

  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size_, Vec2 offset_ = {}, bool isTrigger_ = false)
      : offset(offset_), size(size_), isTrigger(isTrigger_) {}

  Vec2 offset{};
  Vec2 size{1.0f, 1.0f};
  bool isTrigger = false;

  // Computed from the transforms now; the world's queries use the cached copy.
  Bounds2D bounds() const;
  // Tells the world that `offset` or `size` changed while the box was registered.
  void BoundsChanged() { TransformMoved(); }
  // True while both boxes are seen by the world and overlap by more than the slack on both axes.
  bool IsTouching(const BoxCollider2D& other) const;
  // Registered with the world: the object is active in the hierarchy and this component enabled.
  bool IsRegistered() const { return registered_; }

  // Inline: the physics step asks it of every pair near a box that moved.
  static bool Overlaps(const Bounds2D& a, const Bounds2D& b) {
    const float dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float dy = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return dx > kContactSlack && dy > kContactSlack;
  }

 protected:
  // Registering here keeps the world's list to the boxes that are live, so no query scans the scene.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class BoxGrid;
  friend struct Transform;
  void TransformMoved();

  bool registered_ = false;
  bool boundsStale_ = false;  // queued in the world's list of boxes to refresh
  Bounds2D cachedBounds_{};
  std::uint64_t order_ = 0;  // registration sequence: ties between equal hits go to the lower
  BoxCollider2D* nextOnTransform_ = nullptr;
  // Cells of the world's grid holding this box; cellX0_ > cellX1_ when in none.
  int cellX0_ = 0, cellY0_ = 0, cellX1_ = -1, cellY1_ = -1;
  bool outsideGrid_ = false;  // kept in the world's list of boxes checked by every query
  mutable std::uint32_t queryStamp_ = 0;
  std::size_t stepIndex_ = 0;  // index in the world's list of boxes
  bool stepPending_ = false;    // queued for the next physics step: registered or refreshed since the last
  bool hasLastBounds_ = false;  // false until the first physics step has seen this box
  Bounds2D lastBounds_{};
  int contactCount_ = 0;
};

}  // namespace engine
