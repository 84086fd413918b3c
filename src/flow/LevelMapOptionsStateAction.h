#pragma once
// The options opened from the level map: "Back" or "Options" closes them; the credits and quit rows
// (or buttons) open their panels over them. Closing writes the save file.
#include "flow/FlowStateAction.h"
#include "screens/LevelMapOptionsUIManager.h"
#include "screens/ScreenManagerRef.h"
#include "screens/UIEventTrigger.h"

class LevelMapOptionsStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* closeEvent = nullptr;
  const engine::FsmEvent* showCreditsEvent = nullptr;
  const engine::FsmEvent* showQuitGameEvent = nullptr;
  ScreenManagerRef<LevelMapOptionsUIManager> uiManager;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerCloseEvent();
  void TriggerShowCreditsEvent();
  void TriggerShowQuitGameEvent();

 private:
  PointerEnterSubscription hover_;
};
