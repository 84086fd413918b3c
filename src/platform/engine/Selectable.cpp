/*
 * Turns pointer calls into hover and press flags, listener events and widget hooks; the flags
 * change before the listeners run.
 */
#include "platform/engine/Selectable.h"

#include "platform/engine/CanvasGroupChain.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && EffectiveInteractable(gameObject());
}

void Selectable::PointerEnter() {
  pointerOver_ = true;
  OnPointerEnter();
}

void Selectable::PointerExit() {
  pointerOver_ = false;
  OnPointerExit();
}

void Selectable::PointerDown(Vec2 at) {
  pressed_ = true;
  OnPointerDown();
  // Asked after OnPointerDown, so a listener that switches the widget off also stops its own press
  // action.
  if (IsInteractable()) OnPointerPressed(at);
}

void Selectable::PointerDrag(Vec2 at) {
  if (pressed_ && IsInteractable()) OnPointerDragged(at);
}

void Selectable::PointerUp(Vec2 /*at*/) {
  pressed_ = false;
  OnPointerUp();
}

void Selectable::OnDisable() {
  // A hidden widget keeps no stale hover or press.
  pointerOver_ = false;
  pressed_ = false;
}

}  // namespace engine
