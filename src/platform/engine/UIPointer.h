#pragma once
// Routes one pointer (the mouse, or one finger) to the widgets of the UI view service:
// enter and exit as it moves, down and up as it is pressed and released, a click when it is
// released over the widget it was pressed on, drags while held. While the service reports UI
// interaction as disabled, the pointer is over nothing.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {

class Selectable;
class UIViewService;

class UIPointer {
 public:
  explicit UIPointer(UIViewService& ui) : ui_(&ui) {}

  // Once a frame: where the pointer is (reference pixels) and whether it is pressed.
  void Update(Vec2 position, bool pressed);
  // The pointer is gone (the finger lifted off elsewhere, the mouse left the window):
  // exit and release without a click.
  void Cancel();

  Selectable* hovered() const { return Get(hovered_); }
  Selectable* pressedOn() const { return Get(pressed_); }

 private:
  static Selectable* Get(const ObjectRef& ref);

  UIViewService* ui_;
  ObjectRef hovered_;
  ObjectRef pressed_;
  Vec2 last_{};
  bool wasPressed_ = false;
};

}  // namespace engine
