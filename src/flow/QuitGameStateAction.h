#pragma once
// The quit prompt ("QuitGame" over the level map, "QuitGame 2" over its options): yes (0) quits and
// leaves the prompt up until the application closes; no (1, chosen on entry) closes it.
#include "flow/FlowStateAction.h"
#include "screens/QuitGameUIManager.h"
#include "screens/ScreenManagerRef.h"
#include "screens/UIEventTrigger.h"

class QuitGameStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* sendQuitEvent = nullptr;
  const engine::FsmEvent* sendCloseEvent = nullptr;
  ScreenManagerRef<QuitGameUIManager> uiManager;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerQuit();
  void TriggerClose();

 private:
  PointerEnterSubscription hover_;
};
