#pragma once
// After the win's bookkeeping: the cleared screen's selection goes to "back to the level map"
// (silently) and the cleared screen routine starts; it sends "State/GoCleared" before returning.
#include "flow/FlowStateAction.h"

class LevelClearedTweenStateAction : public FlowStateAction {
 public:
  void OnEnter() override;
};
