#pragma once
// The set of live objects, in creation order, and the per-frame lifecycle calls.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(&engine) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }

  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Creates an object from a template registered with the engine; null if the name is unknown.
  GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);

  // Deferred: the object stops updating at once and is torn down at the end of the frame.
  void Destroy(GameObject* go);
  // Tears down every object now (scene unload).
  void Clear();

  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const;

  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_) {
      if (!c || !c->IsActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_) {
      if (!c || !c->IsActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
  }

  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  std::size_t ObjectCount() const { return objects_.size(); }

  // Frame phases, called by Engine::Frame in order.
  void StartPending();
  void Update();
  void LateUpdate();
  void DestroyPending();

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c) {
    c->order_ = nextOrder_++;
    components_.push_back(c);
    pendingStart_.push_back(c);
    updaters_.push_back(c);
    lateUpdaters_.push_back(c);
  }
  void TearDown(GameObject& go);
  // Puts a parked component back into the update list at its place in creation order.
  void Unpark(Component& c);

  Engine* engine_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null once torn down
  // Per-phase lists in creation order, so a frame visits only components with work in that phase.
  std::vector<Component*> pendingStart_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  // Idle in frames that draw nothing (Component::IdleWhileUnpresented), out of updaters_ until woken.
  std::vector<Component*> parked_;
  std::vector<GameObject*> pendingDestroy_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextOrder_ = 1;
  // The update pass in progress: the slot being updated and the end of the slots present at its start.
  bool updating_ = false;
  std::size_t updateIndex_ = 0;
  std::size_t updateEnd_ = 0;
  bool componentsDirty_ = false;
};

}  // namespace engine
