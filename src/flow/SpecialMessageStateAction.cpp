#include "flow/SpecialMessageStateAction.h"

#include "core/InputButtonName.h"

void SpecialMessageStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  sendCloseEvent = EventField("sendCloseEvent");
}

void SpecialMessageStateAction::OnEnter() {
  BindClick("SpecialMessage", "Back", [this] { TriggerClose(); });
  BindClick("SpecialMessage", "AirBackground", [this] { TriggerClose(); });
}

void SpecialMessageStateAction::OnUpdate() {
  if (Pressed(InputButtonName::Back)) {
    TriggerClose();
    return;
  }
  if (HasSelector() && Pressed(InputButtonName::Select)) TriggerClose();
}

void SpecialMessageStateAction::OnExit() { UnbindButtons(); }

void SpecialMessageStateAction::TriggerClose() {
  PlayClickSound();
  HideView("SpecialMessage");
  Fire(sendCloseEvent);
}
