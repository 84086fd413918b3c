#pragma once
// The restart prompt: yes (0) restarts, no (1, chosen on entry) goes back to the level.
#include "flow/FlowStateAction.h"
#include "screens/AskRestartUIManager.h"
#include "screens/ScreenManagerRef.h"
#include "screens/UIEventTrigger.h"

class AskRestartStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* goRestartEvent = nullptr;
  const engine::FsmEvent* sendCloseEvent = nullptr;
  ScreenManagerRef<AskRestartUIManager> uiManager;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerRestart();
  void TriggerClose();

 private:
  PointerEnterSubscription hover_;
};
