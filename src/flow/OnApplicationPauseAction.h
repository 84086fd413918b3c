#pragma once
// Generic: while its state is active, finishes when the application loses focus.
#include "flow/OnApplicationFocusAction.h"

class OnApplicationPauseAction : public OnApplicationFocusAction {
 public:
  OnApplicationPauseAction() { finishOnFocus_ = false; }
};
