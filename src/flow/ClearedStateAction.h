#pragma once
// The cleared screen: restart, undo, the best detail panel and the way back to the level map, by
// key, by the selector (0 restart, 1 undo, 2 best detail, 3 level map) or by its buttons.
#include "flow/FlowStateAction.h"
#include "screens/ClearedUIManager.h"
#include "screens/ScreenManagerRef.h"
#include "screens/UIEventTrigger.h"

class ClearedStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* showBestDetailEvent = nullptr;
  const engine::FsmEvent* restartEvent = nullptr;
  const engine::FsmEvent* undoEvent = nullptr;
  const engine::FsmEvent* goLevelMapEvent = nullptr;
  ScreenManagerRef<ClearedUIManager> uiManager;
  // The cleared screen was already the main screen on entry (back from the best detail panel).
  bool isSameMainView = false;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerShowBestDetailEvent();
  void TriggerRestartEvent();
  void TriggerUndoEvent();
  void TriggerGoLevelMapEvent();

 private:
  void TriggerSelected();
  void Leave(const engine::FsmEvent* event);
  PointerEnterSubscription hover_;
};
