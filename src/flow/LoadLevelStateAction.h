#pragma once
// Level map to the chosen level behind the wipe and the iris; "FINISHED" once it is open.
#include "flow/FlowStateAction.h"

class LoadLevelStateAction : public FlowStateAction {
 public:
  void OnEnter() override;
};
