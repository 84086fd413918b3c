/*
 * Answers each question about the level from the registered source, or from the fallback values
 * while there is none. Both are kept per thread, and the source is not owned, so it must
 * unregister before it is destroyed.
 */
#include "dungeon/LevelContext.h"
#include "core/LevelNames.h"

namespace LevelContext {

namespace {
thread_local Source* source_ = nullptr;
}

void Register(Source* source) { source_ = source; }

void Unregister(Source* source) {
  // If B has registered after A, a late Unregister(A) leaves B in place.
  if (source_ == source) source_ = nullptr;
}

Values& Fallback() {
  static thread_local Values values;
  return values;
}

const std::string& CurrentLevelName() { return source_ ? source_->LevelName() : Fallback().levelName; }
LevelType CurrentLevelType() { return source_ ? source_->Type() : Fallback().levelType; }
ExitDirection CurrentExitDirection() { return source_ ? source_->Exit() : Fallback().exitDirection; }
bool IsOnReplay() { return source_ ? source_->OnReplay() : Fallback().isOnReplay; }
bool IsFirstLevel() { return LevelNames::IsFirst(CurrentLevelName()); }
ParticleEffect* DieParticle() { return source_ ? source_->DieEffect() : Fallback().dieParticle; }
ParticleEffect* DoorDustParticle() { return source_ ? source_->DoorDustEffect() : Fallback().doorDustParticle; }

void ShakeMainCamera() {
  if (source_) {
    source_->ShakeCamera();
    return;
  }
  // Without a source the shake is only counted.
  ++Fallback().cameraShakes;
}

}  // namespace LevelContext
