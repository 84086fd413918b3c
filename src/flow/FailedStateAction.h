#pragma once
// The failed screen: the in-game screen with its failed hint. Undo (held repeats), restart and the
// way back to the level map; the options, equipment and detail buttons rest while it is up.
#include "flow/FlowStateAction.h"

class InGameUIManager;

class FailedStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* goUndoEvent = nullptr;
  const engine::FsmEvent* goRestartEvent = nullptr;
  const engine::FsmEvent* goLevelMapEvent = nullptr;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerUndo();
  void TriggerRestart();
  void TriggerGoLevelMap();

 private:
  // The in-game screen this one is laid over; null where the scene has none.
  InGameUIManager* Screen() const;
};
