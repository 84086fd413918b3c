#pragma once
// The special message panel; the flow's data shows its view, the state closes it with "Back",
// "Select" (keyboard and pad) or its buttons.
#include "flow/FlowStateAction.h"

class SpecialMessageStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* sendCloseEvent = nullptr;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerClose();
};
