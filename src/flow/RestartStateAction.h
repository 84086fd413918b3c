#pragma once
// Rebuilds the level behind the iris; "FINISHED" once the new level is ready.
#include "flow/FlowStateAction.h"

class RestartStateAction : public FlowStateAction {
 public:
  void OnEnter() override;
};
