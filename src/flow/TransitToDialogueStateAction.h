#pragma once
// Cover to the opening dialogue behind the wipe; the routine sends "FINISHED".
#include "flow/FlowStateAction.h"

class TransitToDialogueStateAction : public FlowStateAction {
 public:
  void OnEnter() override;
};
