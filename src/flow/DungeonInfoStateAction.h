#pragma once
// The dungeon information panel over the level map: publishes the game-wide totals on entry and
// closes with "Back", "Info", "Select" (desktop) or its buttons.
#include "flow/FlowStateAction.h"
#include "screens/DungeonInfoUIManager.h"
#include "screens/ScreenManagerRef.h"

class DungeonInfoStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* sendCloseEvent = nullptr;
  ScreenManagerRef<DungeonInfoUIManager> uiManager;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerClose();
};
