#pragma once
// Holds the level at its end (won or lost) until the player undoes the last action. Stands where the
// result screens will go; like them it offers undo once at least one action was counted.
#include "platform/engine/StateAction.h"

namespace engine {
class Engine;
class FsmEvent;
}  // namespace engine

class LevelEndHoldStateAction : public engine::StateAction {
 public:
  const engine::FsmEvent* undoEvent = nullptr;

  void OnCreated() override;
  void OnUpdate() override;

 private:
  engine::Engine* engine_ = nullptr;
};
