#pragma once
// A torch: its fire loop starts at a random moment so that torches of a room do not flicker in step.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
}

class Torch : public engine::Component {
 public:
  engine::Animator* animator = nullptr;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartRoutine();
};
