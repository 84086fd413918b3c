/*
 * Relays the pointer's entry on one button to the shared static Action; OnEnter finds the button
 * and subscribes, and OnExit unsubscribes.
 */
#include "flow/UiOnPointerEnterActionTrigger.h"

#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UIViews.h"

void UiOnPointerEnterActionTrigger::OnCreated() {
  FlowStateAction::OnCreated();
  view_ = StringField("view", "");
  object_ = StringField("object", "");
}

void UiOnPointerEnterActionTrigger::OnEnter() {
  const engine::UIView* v = engine() ? engine()->ui().FindView(kCategory, view_) : nullptr;
  engine::Button* b = v ? v->FindButton(object_) : nullptr;
  if (!b) return;
  target_ = &b->gameObject();
  const engine::GameObject* go = &b->gameObject();
  // Captures the object, not this, so the callback uses none of the action's own fields.
  token_ = b->OnPointerEnter.Subscribe([go] { Action.Invoke(go); });
}

void UiOnPointerEnterActionTrigger::OnExit() {
  // A null target, as when entry found no button, skips the unsubscribe.
  engine::GameObject* go = target_.get();
  if (engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr) b->OnPointerEnter.Unsubscribe(token_);
  target_ = nullptr;
}
