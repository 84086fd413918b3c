#include "flow/OnApplicationFocusAction.h"

#include "flow/FlowContext.h"

void OnApplicationFocusAction::OnCreated() {
  FlowStateAction::OnCreated();
  finishOnFocus_ = BoolField("onFocus", finishOnFocus_);
}

void OnApplicationFocusAction::OnEnter() {
  if (!flow() || subscribed_) return;
  token_ = flow()->OnApplicationFocus.Subscribe([this](bool focused) {
    if (focused == finishOnFocus_) Finish();
  });
  subscribed_ = true;
}

void OnApplicationFocusAction::OnExit() {
  if (subscribed_ && flow()) flow()->OnApplicationFocus.Unsubscribe(token_);
  subscribed_ = false;
}
