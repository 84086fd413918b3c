/*
 * Joins a transform, flags and owned components into a node of the scene tree, and offers typed
 * searches of the node, its descendants and its ancestors. AddComponent builds a component and
 * hands it to Attach, after which the searches find it by its dynamic type. Destruction is first a
 * flag and only later the end of the memory, so the searches skip flagged components and ObjectRef
 * checks both states.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

// Layer numbers the engine knows by name.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Hidden = 2;
inline constexpr int UI = 5;
}  // namespace Layers

// UI, layer 5, gives 1 << 5 = 32. With a 32-bit int the layer must lie between 0 and 31.
inline constexpr int LayerMaskOf(int layer) { return 1 << layer; }

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  int layer = Layers::Default;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }
  std::uint64_t id() const { return id_; }

  // Parent may be null; world position is kept when worldPositionStays is true.
  void SetParent(GameObject* parent, bool worldPositionStays = true);

  // The object owns the component, and the reference stays good when the vector grows, since only
  // the owning pointers move. Attach refreshes the enabled state before this returns, so fields
  // set through the reference come after that.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }

  // Returns the first match in attachment order; T may also be a base class.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    }
    return nullptr;
  }

  // Searches depth first, starting with this object even if it is inactive. An inactive child
  // hides its whole branch. The test uses activeSelf, so a search below an inactive parent still
  // finds children that are themselves switched on.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : transform_.children()) {
      if (!includeInactive && !child->activeSelf()) continue;
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  // Starts at this object and climbs to the root, without skipping inactive ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent()) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // Appends to out without clearing it, parents before their children.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    for (GameObject* child : transform_.children()) {
      if (!includeInactive && !child->activeSelf()) continue;
      child->GetComponentsInChildren<T>(out, includeInactive);
    }
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A direct child by name, or null.
  GameObject* FindChild(const std::string& childName) const;

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  void PropagateActivity();
  void MarkDestroyed();

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached: read every frame by every component
  bool destroyed_ = false;
  std::uint64_t id_ = 0;
};

// Defined here because it needs the complete GameObject. A component that is not attached yet has
// no object and counts as disabled.
inline bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// A reference that turns null once the object is destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  // The weak pointer is empty unless a shared_ptr owns the object, so a reference taken inside its
  // constructor stays null.
  ObjectRef(GameObject* go) : ref_(go ? go->weak_from_this() : std::weak_ptr<GameObject>{}) {}
  GameObject* get() const {
    // The lock lasts only for this statement: the returned pointer does not keep the object alive
    // and should not be stored.
    GameObject* p = ref_.lock().get();
    return (p && !p->IsDestroyed()) ? p : nullptr;
  }
  // Gives null for a destroyed object, so test the reference before using the arrow.
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const GameObject* o) const { return get() == o; }

 private:
  std::weak_ptr<GameObject> ref_;
};

}  // namespace engine
