#pragma once
// The special message panel; the flow's data shows its view, the state closes it with "Back",
// "Select" (keyboard and pad) or its buttons.
#include "flow/FlowStateAction.h"
#include "screens/SpecialMessageUIManager.h"
#include "screens/ScreenManagerRef.h"

class SpecialMessageStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* sendCloseEvent = nullptr;
  ScreenManagerRef<SpecialMessageUIManager> uiManager;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerClose();
};
