#pragma once
// Base of the widgets the pointer works: pointer events and the interactable switch.
// Pointer events reach a widget whatever its interactable state (listeners check it when it matters);
// what the widget does by itself (a click, a slider drag) needs it to be interactable.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;

  // Its own switch, active and enabled, and every CanvasGroup above it interactable.
  bool IsInteractable() const;

  Event<> OnPointerEnter;
  Event<> OnPointerExit;
  Event<> OnPointerDown;
  Event<> OnPointerUp;

  // Called by the pointer router (UIPointer), a front end or tests; positions in reference pixels.
  void PointerEnter();
  void PointerExit();
  void PointerDown(Vec2 at);
  void PointerDrag(Vec2 at);
  void PointerUp(Vec2 at);
  // Released over the same widget it was pressed on.
  void PointerClick() { OnPointerClick(); }

  bool IsPointerOver() const { return pointerOver_; }
  bool IsPressed() const { return pressed_; }

 protected:
  virtual void OnPointerPressed(Vec2 /*at*/) {}
  virtual void OnPointerDragged(Vec2 /*at*/) {}
  virtual void OnPointerClick() {}
  void OnDisable() override;

 private:
  bool pointerOver_ = false;
  bool pressed_ = false;
};

}  // namespace engine
