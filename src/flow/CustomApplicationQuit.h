#pragma once
// Generic: asks the platform to quit the application, then finishes.
#include "flow/FlowStateAction.h"

class CustomApplicationQuit : public FlowStateAction {
 public:
  void OnEnter() override;
};
