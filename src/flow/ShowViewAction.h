#pragma once
// Generic: shows the "Game" view "view" on entry (animated unless "instant": true).
#include <string>

#include "flow/FlowStateAction.h"

class ShowViewAction : public FlowStateAction {
 public:
  std::string view;
  bool instant = false;

  void OnCreated() override;
  void OnEnter() override;
};
