#pragma once
// Position, rotation (degrees, Euler) and scale of an object, relative to its parent.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

struct Transform {
  Vec3 localPosition{};
  Vec3 localEulerAngles{};
  Vec3 localScale{1, 1, 1};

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
  GameObject* owner_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
};

}  // namespace engine
