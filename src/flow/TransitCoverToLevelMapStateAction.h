#pragma once
// Cover to level map: reveals the map's tiles and cells, then the camera moves from the cover down
// to the map and sends "FINISHED". While no camera controller is attached, the state finishes by
// itself after the move's duration.
#include <functional>

#include "flow/FlowStateAction.h"

class TransitCoverToLevelMapStateAction : public FlowStateAction {
 public:
  // The level map camera's move; it sends "FINISHED" when it completes.
  static inline thread_local std::function<void()> MoveFromCoverToLevelMapAction;

  float moveDuration = 1.0f;  // seconds of game time, used without a camera controller

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;

 private:
  float remaining_ = 0.0f;
  bool waiting_ = false;
};
