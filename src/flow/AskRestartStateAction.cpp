#include "flow/AskRestartStateAction.h"

#include "core/InputButtonName.h"
#include "flow/FlowContext.h"

namespace {
constexpr int kNoButton = 1;
}

void AskRestartStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  goRestartEvent = EventField("goRestartEvent");
  sendCloseEvent = EventField("sendCloseEvent");
}

void AskRestartStateAction::OnEnter() {
  if (HasSelector() && flow()) flow()->selectors.askRestart.Set(kNoButton, false);
  if (!IsSwitch()) {
    BindClick("AskRestart", "Yes", [this] { TriggerRestart(); });
    BindClick("AskRestart", "No", [this] { TriggerClose(); });
    BindClick("AskRestart", "AirBackground", [this] { TriggerClose(); });
  }
  ShowView("AskRestart");
}

void AskRestartStateAction::OnUpdate() {
  if (Pressed(InputButtonName::Back)) {
    TriggerClose();
    return;
  }
  if (!HasSelector() || !flow()) return;
  if (Pressed(InputButtonName::Select)) {
    if (flow()->selectors.askRestart.current == kNoButton) {
      TriggerClose();
    } else {
      TriggerRestart();
    }
    return;
  }
  if (Pressed(InputButtonName::Vertical)) flow()->selectors.askRestart.Toggle();
}

void AskRestartStateAction::OnExit() { UnbindButtons(); }

void AskRestartStateAction::TriggerRestart() {
  PlayClickSound();
  HideView("AskRestart");
  Fire(goRestartEvent);
}

void AskRestartStateAction::TriggerClose() {
  PlayClickSound();
  HideView("AskRestart");
  Fire(sendCloseEvent);
}
