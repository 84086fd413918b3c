#pragma once
// Closes the level; the routine ends with "State/GoLevelMap" or "State/GoEndDialogue".
#include "flow/FlowStateAction.h"

class CloseLevelStateAction : public FlowStateAction {
 public:
  void OnEnter() override;
};
