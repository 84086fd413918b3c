#pragma once
// Generic: while its state is active, finishes when the application gains focus (data "onFocus":
// true, the default) or loses it (false; see OnApplicationPauseAction). With "button" it also
// finishes when that input action is pressed, so a player whose page never took the focus is not
// left waiting.
#include <string>

#include "flow/FlowStateAction.h"

class OnApplicationFocusAction : public FlowStateAction {
 public:
  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

 protected:
  bool finishOnFocus_ = true;
  std::string button_;

 private:
  engine::EventToken token_ = 0;
  bool subscribed_ = false;
};
