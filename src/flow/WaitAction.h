#pragma once
// Generic: finishes after "seconds" of game time (or "realtime": true, of real time); in instant
// mode at the next frame.
#include "flow/FlowStateAction.h"

class WaitAction : public FlowStateAction {
 public:
  float seconds = 0.0f;
  bool realtime = false;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;

 private:
  double remaining_ = 0.0;
};
