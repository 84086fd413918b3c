#pragma once
// A state action's hold on its screen manager: found in the scene by type, and null again once the
// scene tears the manager down, so exits can skip their screen work.
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

template <class T>
class ScreenManagerRef {
 public:
  // Looks again only while there is none (a scene may add its screens after the flow).
  T* Find(engine::Scene& scene) {
    if (T* t = get()) return t;
    T* found = scene.FindObjectOfType<T>();
    object_ = found ? &found->gameObject() : nullptr;
    return found;
  }
  T* get() const {
    engine::GameObject* go = object_.get();
    return go ? go->GetComponent<T>() : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::ObjectRef object_;
};
