#pragma once
// Opening dialogue to the first level; "FINISHED" once the level is open.
#include "flow/FlowStateAction.h"

class LoadLevel1StateAction : public FlowStateAction {
 public:
  void OnEnter() override;
};
