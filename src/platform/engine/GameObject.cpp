/*
 * Keeps parent links, the cached activity flag and component registration in step as objects are
 * switched, moved and destroyed. SetActive and SetParent change one input of the flag and then
 * call PropagateActivity, which recomputes it from the top down, because each child reads its
 * parent's cached value.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene) {
  transform_.owner_ = this;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActivity();
}

void GameObject::PropagateActivity() {
  const GameObject* parent = transform_.parent_;
  activeInHierarchy_ = activeSelf_ && !destroyed_ && (!parent || parent->activeInHierarchy_);
  // Index loops: an OnEnable may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshEnabledState();
  for (std::size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->PropagateActivity();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == transform_.parent_ || parent == this) return;
  // Read before the links change; afterwards the position would be worked out through the new
  // parent.
  const Vec3 world = transform_.position();
  const int boxes = transform_.boxesBelow_;
  if (transform_.parent_) {
    auto& siblings = transform_.parent_->transform_.children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The count moves with the branch: one holding 3 sends -3 to the old parent and 3 to the new
    // one.
    if (boxes) transform_.parent_->transform_.AddBoxesBelow(-boxes);
  }
  transform_.parent_ = parent;
  if (parent) {
    parent->transform_.children_.push_back(this);
    if (boxes) parent->transform_.AddBoxesBelow(boxes);
  }
  if (worldPositionStays) transform_.SetPosition(world);
  transform_.Moved();  // the boxes below now hang from another parent
  PropagateActivity();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set before the refresh, because IsActiveAndEnabled is false without it. The
  // component is also stored first, so code run by the refresh can find it with GetComponent.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  scene_->Register(raw);
  raw->RefreshEnabledState();
}

GameObject* GameObject::FindChild(const std::string& childName) const {
  for (GameObject* child : transform_.children()) {
    if (child->name == childName) return child;
  }
  return nullptr;
}

// Flags the whole branch without freeing or unlinking anything. PropagateActivity also tests
// destroyed_, so a later SetActive(true) cannot revive the object.
void GameObject::MarkDestroyed() {
  destroyed_ = true;
  activeInHierarchy_ = false;
  for (GameObject* child : transform_.children_) child->MarkDestroyed();
}

}  // namespace engine
