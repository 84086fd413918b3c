/*
 * Closes the special message panel: clicks bound in OnEnter and keys read in OnUpdate meet in
 * TriggerClose, which hides the view and fires the close event. The highlight runs from entry to
 * exit, on platforms with a selector.
 */
#include "flow/SpecialMessageStateAction.h"

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"

void SpecialMessageStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  sendCloseEvent = EventField("sendCloseEvent");
  if (engine()) uiManager.Find(engine()->scene());
}

void SpecialMessageStateAction::OnEnter() {
  SpecialMessageUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr;
  if (ui && HasSelector()) ui->RestartUISelectorAnimation();
  BindClick("SpecialMessage", "Back", [this] { TriggerClose(); });
  BindClick("SpecialMessage", "AirBackground", [this] { TriggerClose(); });
}

void SpecialMessageStateAction::OnUpdate() {
  if (Pressed(InputButtonName::Back)) {
    TriggerClose();
    // Without this return, Back and Select pressed in the same frame would close the panel twice.
    return;
  }
  if (HasSelector() && Pressed(InputButtonName::Select)) TriggerClose();
}

void SpecialMessageStateAction::OnExit() {
  UnbindButtons();
  if (SpecialMessageUIManager* ui = uiManager.get(); ui && HasSelector()) ui->PauseUISelectorAnimation();
}

void SpecialMessageStateAction::TriggerClose() {
  PlayClickSound();
  HideView("SpecialMessage");
  Fire(sendCloseEvent);
}
