#pragma once
// Generic: while its state is active, finishes when the application gains focus (data "onFocus":
// true, the default) or loses it (false; see OnApplicationPauseAction).
#include "flow/FlowStateAction.h"

class OnApplicationFocusAction : public FlowStateAction {
 public:
  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;

 protected:
  bool finishOnFocus_ = true;

 private:
  engine::EventToken token_ = 0;
  bool subscribed_ = false;
};
