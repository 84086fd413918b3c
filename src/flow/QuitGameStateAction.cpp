#include "flow/QuitGameStateAction.h"

#include "core/InputButtonName.h"
#include "flow/FlowContext.h"

namespace {
constexpr int kNoButton = 1;
}

void QuitGameStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  sendQuitEvent = EventField("sendQuitEvent");
  sendCloseEvent = EventField("sendCloseEvent");
}

void QuitGameStateAction::OnEnter() {
  if (HasSelector() && flow()) flow()->selectors.quitGame.Set(kNoButton, false);
  // Bound on every platform: the console's pad reaches them through the selector's confirm.
  BindClick("QuitGame", "Yes", [this] { TriggerQuit(); });
  BindClick("QuitGame", "No", [this] { TriggerClose(); });
  BindClick("QuitGame", "AirBackground", [this] { TriggerClose(); });
  ShowView("QuitGame");
}

void QuitGameStateAction::OnUpdate() {
  if (Pressed(InputButtonName::Back)) {
    TriggerClose();
    return;
  }
  if (!HasSelector() || !flow()) return;
  if (Pressed(InputButtonName::Select)) {
    if (flow()->selectors.quitGame.current == kNoButton) {
      TriggerClose();
    } else {
      TriggerQuit();
    }
    return;
  }
  if (Pressed(InputButtonName::Vertical)) flow()->selectors.quitGame.Toggle();
}

void QuitGameStateAction::OnExit() { UnbindButtons(); }

void QuitGameStateAction::TriggerQuit() {
  PlayClickSound();
  Fire(sendQuitEvent);
}

void QuitGameStateAction::TriggerClose() {
  PlayClickSound();
  HideView("QuitGame");
  Fire(sendCloseEvent);
}
