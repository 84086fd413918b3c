#pragma once
// One small animation played where the player touches the screen; a pooled scene object that goes back
// to its pool once its clip has played through.
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class Animator;
}

class TouchEffectPool;

class TouchEffect : public engine::Component {
 public:
  std::string clip = "Touch";  // the animator state to play; the pool sets its look's first state
  TouchEffectPool* objectPool = nullptr;
  bool isPlaying = false;

  void PlayEffect();
  void PauseEffect();
  void ResumeEffect();

  engine::Animator* animator() const;

 protected:
  void Update() override;
};
