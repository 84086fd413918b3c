#include "platform/engine/Transform.h"

#include <numbers>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {
Vec3 RotateZ(Vec3 v, float degrees) {
  if (degrees == 0.0f) return v;
  const double r = degrees * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(r));
  const float s = static_cast<float>(std::sin(r));
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 Transform::position() const {
  if (!parent_) return localPosition;
  const Transform& up = parent_->transform();
  if (!up.parent_ && up.localEulerAngles.z == 0.0f) {
    // Under an unrotated root, the usual place of a level's objects: TransformPoint's sum at once.
    return Vec3(up.localPosition) + Vec3::Scale(up.localScale, localPosition);
  }
  // Composed top-down in one pass while no rotation is met: the operations TransformPoint applies at
  // each level, in the same order, so the same bits without its recursion through every ancestor for
  // each of position, scale and angle. Rotated chains, and very deep ones, take the general path.
  constexpr int kMaxDepth = 16;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const GameObject* p = parent_; p; p = p->transform().parent_) {
    if (depth == kMaxDepth) return parent_->transform().TransformPoint(localPosition);
    chain[depth++] = &p->transform();
  }
  const Transform& root = *chain[depth - 1];
  Vec3 at = root.localPosition;
  Vec3 scale = root.localScale;
  float angle = root.localEulerAngles.z;
  for (int i = depth - 2; i >= -1; --i) {
    if (angle != 0.0f) return parent_->transform().TransformPoint(localPosition);
    const Transform& t = i >= 0 ? *chain[i] : *this;
    at = at + Vec3::Scale(scale, t.localPosition);
    scale = Vec3::Scale(scale, t.localScale);
    angle = t.localEulerAngles.z + angle;
  }
  return at;
}

void Transform::SetPosition(Vec3 world) {
  localPosition = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEulerAngles;
  if (parent_) e.z += parent_->transform().eulerAngles().z;
  return e;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Vec3::Scale(parent_->transform().lossyScale(), localScale) : Vec3(localScale);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + RotateZ(Vec3::Scale(lossyScale(), local), eulerAngles().z);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 d = RotateZ(world - position(), -eulerAngles().z);
  Vec3 s = lossyScale();
  auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
  return {d.x / safe(s.x), d.y / safe(s.y), d.z / safe(s.z)};
}

void Transform::Moved() {
  if (boxesBelow_ == 0) return;
  for (BoxCollider2D* b = boxes_; b; b = b->nextOnTransform_) b->TransformMoved();
  for (GameObject* child : children_) child->transform().Moved();
}

void Transform::AddBoxesBelow(int n) {
  for (Transform* t = this; t; t = t->parent_ ? &t->parent_->transform() : nullptr) t->boxesBelow_ += n;
}

}  // namespace engine
