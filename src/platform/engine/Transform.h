#pragma once
// Position, rotation (degrees, Euler) and scale of an object, relative to its parent.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class BoxCollider2D;
class GameObject;
struct Transform;

// One of a transform's local values. Assigning it whole, or with += and -=, tells the boxes at and
// below the transform that they moved, so the queries can keep their bounds cached. A component
// written alone (`localPosition.x = 1`) is not seen: write the whole value. Debug builds check the
// cache on every query and stop on a stale box.
class LocalVec3 : public Vec3 {
 public:
  LocalVec3(Transform* owner, Vec3 v) : Vec3(v), owner_(owner) {}
  // A copy is a plain value, tied to no transform.
  LocalVec3(const LocalVec3& o) : Vec3(o), owner_(nullptr) {}
  LocalVec3& operator=(const LocalVec3& o) { return *this = static_cast<const Vec3&>(o); }
  LocalVec3& operator=(Vec3 v) {
    static_cast<Vec3&>(*this) = v;
    Changed();
    return *this;
  }
  LocalVec3& operator+=(Vec3 o) { return *this = *this + o; }
  LocalVec3& operator-=(Vec3 o) { return *this = *this - o; }

 private:
  void Changed();
  Transform* owner_;
};

struct Transform {
  Transform() = default;
  Transform(const Transform& o)
      : localPosition(this, o.localPosition), localEulerAngles(this, o.localEulerAngles), localScale(this, o.localScale) {}
  Transform& operator=(const Transform&) = delete;

  LocalVec3 localPosition{this, {}};
  LocalVec3 localEulerAngles{this, {}};
  LocalVec3 localScale{this, {1, 1, 1}};

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }

  // World-space values; 2D games rotate only about z, so only z is composed through parents.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
  // Maps a local point of this transform to world space.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class LocalVec3;
  friend class PhysicsWorld;

  // Tells every box at and below this transform that its world place may have changed.
  void Moved();
  // Keeps boxesBelow_ of this transform and its ancestors up to date.
  void AddBoxesBelow(int n);

  GameObject* owner_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  BoxCollider2D* boxes_ = nullptr;  // registered boxes of this object, linked through the boxes
  int boxesBelow_ = 0;              // registered boxes here and in the subtree; 0 skips the walk
};

inline void LocalVec3::Changed() {
  if (owner_ && owner_->boxesBelow_ > 0) owner_->Moved();
}

}  // namespace engine
