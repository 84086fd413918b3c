#include "dungeon/LevelContext.h"

#include "play/GameManager.h"

namespace LevelContext {

Values& Fallback() {
  static Values values;
  return values;
}

const std::string& CurrentLevelName() {
  if (GameManager* gm = GameManager::Instance()) return gm->currentLevelName;
  return Fallback().levelName;
}

LevelType CurrentLevelType() {
  if (GameManager* gm = GameManager::Instance()) return gm->currentLevelType;
  return Fallback().levelType;
}

ExitDirection CurrentExitDirection() {
  if (GameManager* gm = GameManager::Instance()) return gm->currentLevelExitDirection;
  return Fallback().exitDirection;
}

bool IsOnReplay() {
  if (GameManager* gm = GameManager::Instance()) return gm->IsOnReplay();
  return Fallback().isOnReplay;
}

bool IsFirstLevel() { return CurrentLevelName() == "1"; }

ParticleEffect* DieParticle() {
  if (GameManager* gm = GameManager::Instance()) return gm->dieParticle;
  return Fallback().dieParticle;
}

ParticleEffect* DoorDustParticle() {
  if (GameManager* gm = GameManager::Instance()) return gm->doorDustParticle;
  return Fallback().doorDustParticle;
}

void ShakeMainCamera() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->ShakeMainCamera();
    return;
  }
  ++Fallback().cameraShakes;
}

}  // namespace LevelContext
