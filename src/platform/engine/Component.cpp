/*
 * Reaches the engine's services through the owning object's scene, and turns changes of the
 * enabled flag or the object's activity into Awake, OnEnable and OnDisable calls. The wanted state
 * is compared with live_, so a repeated refresh fires no hook twice.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene().engine(); }
const Clock& Component::time() const { return engine().clock(); }
Random& Component::random() const { return engine().random(); }

void Component::Unpark() { gameObject_->scene().Unpark(*this); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  RefreshEnabledState();
}

void Component::RefreshEnabledState() {
  if (destroyed_) return;
  const bool active = gameObject_->activeInHierarchy();
  // Awake depends on the object's activity alone: a disabled component on an active object still
  // gets it.
  if (active && !awoken_) {
    // Set before the call, so a refresh from inside Awake cannot run it again.
    awoken_ = true;
    Awake();
    if (destroyed_) return;
  }
  // Activity is read again, since Awake may have changed it or the enabled flag.
  const bool want = enabled_ && gameObject_->activeInHierarchy();
  if (want && !live_) {
    live_ = true;
    OnEnable();
  } else if (!want && live_) {
    live_ = false;
    OnDisable();
    StopAllCoroutines();
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // The routine is not started in this case and the caller gets a default handle.
  if (!IsActiveAndEnabled()) return {};
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { engine().routines().Stop(handle); }
void Component::StopAllCoroutines() { engine().routines().StopAll(this); }
bool Component::IsCoroutineRunning(RoutineHandle handle) const { return engine().routines().IsRunning(handle); }

}  // namespace engine
