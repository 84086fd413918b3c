#pragma once
// Into the level map, with the return animation when the level changed; "FINISHED" at the end.
#include "flow/FlowStateAction.h"

class FadeToLevelMapStateAction : public FlowStateAction {
 public:
  void OnEnter() override;
};
