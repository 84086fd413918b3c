/*
 * Passes presses on the object's button on to a shared event, subscribed only while the component
 * is enabled and silent while the button is not interactable.
 */
#include "screens/ButtonEventTrigger.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

void ButtonEventTrigger::Awake() { button = gameObject().GetComponent<engine::Button>(); }

void ButtonEventTrigger::OnEnable() {
  if (!button) return;
  token_ = button->OnPointerDown.Subscribe([this] { OnPointerDown(); });
  subscribed_ = true;
}

void ButtonEventTrigger::OnDisable() {
  // The flag keeps a token that was never issued from being unsubscribed.
  if (subscribed_ && button) button->OnPointerDown.Unsubscribe(token_);
  subscribed_ = false;
}

void ButtonEventTrigger::OnPointerDown() {
  if (button && button->IsInteractable()) PointerDownAction.Invoke();
}
