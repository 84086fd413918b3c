/*
 * Passes a Selectable's pointer enter and exit on to static events, adding the row's object and
 * index, unless UI interaction is disabled.
 */
#include "screens/UIEventTrigger.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/UIViews.h"

void UIEventTrigger::OnEnable() {
  // Remembers the very object subscribed to, so OnDisable returns the tokens to it; without a
  // Selectable the component stays silent.
  subscribed_ = gameObject().GetComponent<engine::Selectable>();
  if (!subscribed_) return;
  enterToken_ = subscribed_->OnPointerEnter.Subscribe([this] { OnPointerEnter(); });
  exitToken_ = subscribed_->OnPointerExit.Subscribe([this] { OnPointerExit(); });
}

void UIEventTrigger::OnDisable() {
  if (subscribed_) {
    subscribed_->OnPointerEnter.Unsubscribe(enterToken_);
    subscribed_->OnPointerExit.Unsubscribe(exitToken_);
  }
  subscribed_ = nullptr;
}

void UIEventTrigger::OnPointerEnter() {
  if (engine().ui().IsInteractionDisabled()) return;
  PointerEnterAction.Invoke(&gameObject(), index);
}

void UIEventTrigger::OnPointerExit() {
  if (engine().ui().IsInteractionDisabled()) return;
  PointerExitAction.Invoke(&gameObject(), index);
}
