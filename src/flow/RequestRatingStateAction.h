#pragma once
// Asks the store's review service for its rating prompt. It fires no event of its own; it counts
// as finished at once, so the state's data decides how long the state lasts.
#include "flow/FlowStateAction.h"

class RequestRatingStateAction : public FlowStateAction {
 public:
  void OnEnter() override;
};
