#pragma once
// Starts a replay of the best solution: asked for from an untouched level it starts at once,
// otherwise the level is rebuilt first, so the first step always runs at an action count of 0.
#include "flow/FlowStateAction.h"

class PrepareReplayStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* goInGameEvent = nullptr;
  const engine::FsmEvent* restartEvent = nullptr;

  void OnCreated() override;
  void OnEnter() override;
};
