/*
 * Waits for one kind of focus change, or for the optional button, and then finishes; the
 * subscription made on entry lasts until OnExit.
 */
#include "flow/OnApplicationFocusAction.h"

#include "flow/FlowContext.h"

void OnApplicationFocusAction::OnCreated() {
  FlowStateAction::OnCreated();
  finishOnFocus_ = BoolField("onFocus", finishOnFocus_);
  button_ = StringField("button", "");
}

void OnApplicationFocusAction::OnEnter() {
  // The flag keeps a repeated entry without an exit from subscribing twice and overwriting the
  // first token.
  if (!flow() || subscribed_) return;
  token_ = flow()->OnApplicationFocus.Subscribe([this](bool focused) {
    if (focused == finishOnFocus_ && !IsFinished()) Finish();
  });
  subscribed_ = true;
}

void OnApplicationFocusAction::OnUpdate() {
  if (button_.empty() || IsFinished() || !IsActive() || !Pressed(button_)) return;
  PlayClickSound();
  Finish();
}

void OnApplicationFocusAction::OnExit() {
  if (subscribed_ && flow()) flow()->OnApplicationFocus.Unsubscribe(token_);
  subscribed_ = false;
}
