/*
 * Turns per-frame pointer samples into widget events by comparing the raycast result and press
 * flag with the previous frame's. Widgets are remembered as object references and looked up again
 * at each use.
 */
#include "platform/engine/UIPointer.h"

#include "platform/engine/Selectable.h"
#include "platform/engine/UIViews.h"

namespace engine {

Selectable* UIPointer::Get(const ObjectRef& ref) {
  GameObject* go = ref.get();
  return go ? go->GetComponent<Selectable>() : nullptr;
}

void UIPointer::Update(Vec2 position, bool pressed) {
  last_ = position;
  Selectable* target = ui_->IsInteractionDisabled() ? nullptr : ui_->Raycast(position).selectable;
  Selectable* over = hovered();
  if (over != target) {
    // Stored before the callbacks, so a handler that calls hovered() already gets the new widget.
    hovered_ = target ? &target->gameObject() : nullptr;
    if (over) over->PointerExit();
    if (target) target->PointerEnter();
  }
  if (pressed && !wasPressed_) {
    pressed_ = target ? &target->gameObject() : nullptr;
    if (target) target->PointerDown(position);
  } else if (pressed && wasPressed_) {
    if (Selectable* held = pressedOn()) held->PointerDrag(position);
  } else if (!pressed && wasPressed_) {
    Selectable* held = pressedOn();
    pressed_ = nullptr;
    if (held) {
      held->PointerUp(position);
      // Pressed on A and released over B: A gets PointerUp, nobody gets a click.
      if (held == target) held->PointerClick();
    }
  }
  wasPressed_ = pressed;
}

// State is cleared before the callbacks run.
void UIPointer::Cancel() {
  Selectable* over = hovered();
  Selectable* held = pressedOn();
  hovered_ = nullptr;
  pressed_ = nullptr;
  wasPressed_ = false;
  if (held) held->PointerUp(last_);
  if (over) over->PointerExit();
}

}  // namespace engine
