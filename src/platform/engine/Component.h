#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle: Awake when created (or when its object first becomes active), OnEnable,
// Start before its first Update, Update and LateUpdate once per frame, OnDisable,
// OnDestroy at the end of the frame in which it was destroyed.
#include <cstdint>
#include <string_view>

#include "platform/engine/Routine.h"

namespace engine {

class BoxCollider2D;
class Clock;
class Engine;
class GameObject;
class Random;
class Scene;
struct Transform;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Clock& time() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Inline (defined in GameObject.h, which this header brings in): the scene and the physics step ask
  // it of every component every frame.
  inline bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  // Runs the routine at once up to its first wait; it stops when this component is disabled or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  bool IsCoroutineRunning(RoutineHandle handle) const;

  // Hooks for the physics step and the animator.
  virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
  virtual void OnAnimationEvent(std::string_view /*functionName*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults mark themselves, so the scene stops calling components that never override them.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // An override with nothing left to do for good says so, and the scene stops calling it.
  void StopUpdates() { noUpdate_ = true; }
  void StopLateUpdates() { noLateUpdate_ = true; }
  // An Update that has nothing to do in frames that draw nothing, until something it owns changes, says
  // so: the scene leaves it out of such frames until WakeUpdates.
  void IdleWhileUnpresented() { idleUnpresented_ = true; }
  void WakeUpdates() {
    idleUnpresented_ = false;
    if (parked_) Unpark();
  }

 private:
  friend class GameObject;
  friend class Scene;

  // Called by the object when its activity or this flag changes.
  void RefreshEnabledState();
  void Unpark();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable seen without a matching OnDisable
  bool destroyed_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  bool idleUnpresented_ = false;
  bool parked_ = false;       // idle and out of the scene's update list
  std::uint64_t order_ = 0;   // registration order in the scene
};

}  // namespace engine

// The object is complete there, and the inline definitions that need it follow it.
#include "platform/engine/GameObject.h"
