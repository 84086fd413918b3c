/*
 * Registers one manager per thread and answers platform queries from it, or from the default.
 */
#include "core/PlatformManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

PlatformManager* PlatformManager::Instance() { return instance_; }

Platform PlatformManager::GetPlatform() {
  if (instance_ && instance_->platform) return *instance_->platform;
  return default_;
}

void PlatformManager::Awake() {
  // A duplicate returns before registering, so the first manager keeps its place.
  if (instance_ && instance_ != this) {
    scene().Destroy(&gameObject());
    return;
  }
  instance_ = this;
}

void PlatformManager::OnDestroy() {
  // A destroyed duplicate must not clear the first one's registration.
  if (instance_ == this) instance_ = nullptr;
}
