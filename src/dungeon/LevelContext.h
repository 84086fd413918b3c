#pragma once
// What the dungeon rules read about the level being played: its name, type and exit direction, whether
// a replay runs, the shared particle effects and the camera shake. They come from GameManager when one
// is registered; otherwise from `Fallback()`, which a bare scene (tests, tools) may fill in.
#include <string>

#include "levelmap/LevelTypes.h"

class ParticleEffect;

namespace LevelContext {

struct Values {
  std::string levelName;
  LevelType levelType = LevelType::Normal;
  ExitDirection exitDirection = ExitDirection::None;
  bool isOnReplay = false;
  ParticleEffect* dieParticle = nullptr;
  ParticleEffect* doorDustParticle = nullptr;
  int cameraShakes = 0;
};

// Used while no GameManager is registered.
Values& Fallback();

const std::string& CurrentLevelName();
LevelType CurrentLevelType();
ExitDirection CurrentExitDirection();
bool IsOnReplay();
bool IsFirstLevel();
ParticleEffect* DieParticle();
ParticleEffect* DoorDustParticle();
void ShakeMainCamera();

}  // namespace LevelContext
