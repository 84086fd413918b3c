#pragma once
// The title screen: any key, button or lifted finger advances, on the first run to the opening
// dialogue, afterwards straight to the level map. The "Cover" view is up from the scene's start.
#include "flow/FlowStateAction.h"

class CoverStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* goDialogueEvent = nullptr;
  const engine::FsmEvent* goLevelMapEvent = nullptr;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;

  void Advance();
};
