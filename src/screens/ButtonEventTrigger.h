#pragma once
// On a button of a menu screen: a press on it, while it can be pressed, is announced to whoever
// shows touches (the touch effects).
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {
class Button;
}

class ButtonEventTrigger : public engine::Component {
 public:
  static inline thread_local engine::Event<> PointerDownAction;

  engine::Button* button = nullptr;  // the button on this object, taken when created

  void OnPointerDown();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken token_ = 0;
  bool subscribed_ = false;
};
