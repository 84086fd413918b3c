#pragma once
// Generic: asks the platform to open the outside page "url" on entry, then finishes.
#include <string>

#include "flow/FlowStateAction.h"

class OpenUrlAction : public FlowStateAction {
 public:
  std::string url;

  void OnCreated() override;
  void OnEnter() override;
};
