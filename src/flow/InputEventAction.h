#pragma once
// Generic: fires "event" when input action "button" is pressed in a frame while its state is
// active. With "whenLevelCleared": true only while the current level has been won before.
#include <string>

#include "flow/FlowStateAction.h"

class InputEventAction : public FlowStateAction {
 public:
  std::string button;
  const engine::FsmEvent* event = nullptr;
  bool whenLevelCleared = false;

  void OnCreated() override;
  void OnUpdate() override;
};
