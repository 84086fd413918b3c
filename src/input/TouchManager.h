#pragma once
// The flick gesture: a finger swipe, reported by the input service's swipe recogniser as a unit vector,
// becomes a direction for the turn loop. The in-game and in-action states listen to FlickAction.
#include "core/Direction.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {
class InputService;
}

class TouchManager : public engine::Component {
 public:
  static inline thread_local engine::Event<Direction> FlickAction;

  // Only the four exact unit vectors are directions; anything else is dropped.
  void OnFingerFlickTriggered(engine::Vec2 direction);

 protected:
  // Bound to the swipe recogniser while enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::InputService* subscribed_ = nullptr;
  engine::EventToken swipeToken_ = 0;
};
