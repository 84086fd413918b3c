#pragma once
// On every pair of stairs: the fire loop and the effect where the hero arrives.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
}
class ParticleEffect;

class Portal : public engine::Component {
 public:
  engine::Animator* PortalAnimator = nullptr;
  ParticleEffect* portalExitParticle = nullptr;

  void PlayExitParticle();

 protected:
  void Start() override;

 private:
  engine::Routine StartRoutine();
};
