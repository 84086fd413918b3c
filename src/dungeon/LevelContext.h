#pragma once
// What the dungeon rules read about the level being played: its name, type and exit direction, whether
// a replay runs, the shared particle effects and the camera shake. They come from the registered source
// (the game manager registers itself); otherwise from `Fallback()`, which a bare scene (tests, tools)
// may fill in.
#include <string>

#include "core/LevelTypes.h"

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

// The level's owner, as the rules see it.
class Source {
 public:
  virtual ~Source() = default;
  virtual const std::string& LevelName() const = 0;
  virtual LevelType Type() const = 0;
  virtual ExitDirection Exit() const = 0;
  virtual bool OnReplay() const = 0;
  virtual ParticleEffect* DieEffect() const = 0;
  virtual ParticleEffect* DoorDustEffect() const = 0;
  virtual void ShakeCamera() = 0;
};

// One source at a time; clearing another's registration does nothing.
void Register(Source* source);
void Unregister(Source* source);

// Used while no source is registered.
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
