#pragma once
// The best solution panel over the in-game or the cleared screen: replay (0) or back (1). Closing
// returns to whichever main screen was last up, not to the state it was opened from.
#include "flow/FlowStateAction.h"
#include "screens/BestDetailUIManager.h"
#include "screens/ScreenManagerRef.h"
#include "screens/UIEventTrigger.h"

class BestDetailStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* replayEvent = nullptr;
  const engine::FsmEvent* closeToInGameEvent = nullptr;
  const engine::FsmEvent* closeToClearedEvent = nullptr;
  ScreenManagerRef<BestDetailUIManager> uiManager;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerReplay();
  void TriggerClose();

 private:
  PointerEnterSubscription hover_;
};
