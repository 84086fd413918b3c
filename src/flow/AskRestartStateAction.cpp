/*
 * Runs the restart prompt from button clicks or from the selector and leaves it through one of two
 * events. Both ways out play the click, hide the view and then fire. Entry looks the UI manager up
 * again, and the prompt still shows and closes when there is none.
 */
#include "flow/AskRestartStateAction.h"

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"

void AskRestartStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  goRestartEvent = EventField("goRestartEvent");
  sendCloseEvent = EventField("sendCloseEvent");
  if (engine()) uiManager.Find(engine()->scene());
}

void AskRestartStateAction::OnEnter() {
  AskRestartUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr;
  if (ui && IsStandalone()) hover_.Subscribe(*ui);
  if (ui && HasSelector()) ui->SetSelectorPosition(AskRestartUIManager::kNoButton, false);
  if (!IsSwitch()) {
    BindClick("AskRestart", "Yes", [this] { TriggerRestart(); });
    BindClick("AskRestart", "No", [this] { TriggerClose(); });
    BindClick("AskRestart", "AirBackground", [this] { TriggerClose(); });
  }
  ShowView("AskRestart");
}

void AskRestartStateAction::OnUpdate() {
  if (Pressed(InputButtonName::Back)) {
    // Returning after each choice keeps one frame from firing both events, for example when Back
    // and Select are pressed together.
    TriggerClose();
    return;
  }
  AskRestartUIManager* ui = uiManager.get();
  // Without a selector only Back is read here; yes and no then come from the clicks bound on
  // entry.
  if (!HasSelector() || !ui) return;
  if (Pressed(InputButtonName::Select)) {
    // Only the no button closes; any other index restarts.
    if (ui->GetCurrentSelectButtonIndex() == AskRestartUIManager::kNoButton) {
      TriggerClose();
    } else {
      TriggerRestart();
    }
    return;
  }
  if (Pressed(InputButtonName::Vertical)) ui->MoveUISelectorByInput();
}

void AskRestartStateAction::OnExit() {
  hover_.Unsubscribe();
  UnbindButtons();
  if (AskRestartUIManager* ui = uiManager.get(); ui && HasSelector()) ui->PauseUISelectorAnimation();
}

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
