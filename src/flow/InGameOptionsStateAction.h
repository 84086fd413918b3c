#pragma once
// The options opened from a level: "Back" or "Options" closes them; the last row (or the back
// button) leaves the level for the level map. Closing writes the save file.
#include "flow/FlowStateAction.h"
#include "screens/InGameOptionsUIManager.h"
#include "screens/ScreenManagerRef.h"
#include "screens/UIEventTrigger.h"

class InGameOptionsStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* closeEvent = nullptr;
  const engine::FsmEvent* goLevelMapEvent = nullptr;
  ScreenManagerRef<InGameOptionsUIManager> uiManager;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerCloseEvent();
  void TriggerGoLevelMapEvent();

 private:
  PointerEnterSubscription hover_;
};
