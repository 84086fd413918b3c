/*
 * Runs the quit prompt from entry to exit. OnEnter binds the clicks and shows the view, OnUpdate
 * reads the keys, and both routes end in TriggerQuit or TriggerClose. Only closing hides the view
 * before its event fires. OnExit drops the hover subscription and the click bindings.
 */
#include "flow/QuitGameStateAction.h"

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"

void QuitGameStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  sendQuitEvent = EventField("sendQuitEvent");
  sendCloseEvent = EventField("sendCloseEvent");
  if (engine()) uiManager.Find(engine()->scene());
}

void QuitGameStateAction::OnEnter() {
  QuitGameUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr;
  if (ui && HasSelector()) {
    hover_.Subscribe(*ui);
    // Starting on "No" means a confirm pressed straight away closes the prompt instead of
    // quitting.
    ui->SetSelectorPosition(QuitGameUIManager::kNoButton, false);
  }
  // Bound on every platform: the console's pad reaches them through the selector's confirm.
  BindClick("QuitGame", "Yes", [this] { TriggerQuit(); });
  BindClick("QuitGame", "No", [this] { TriggerClose(); });
  BindClick("QuitGame", "AirBackground", [this] { TriggerClose(); });
  ShowView("QuitGame");
}

void QuitGameStateAction::OnUpdate() {
  // Tested first and left with a return, so Back and Select pressed in the same frame fire only
  // the close event.
  if (Pressed(InputButtonName::Back)) {
    TriggerClose();
    return;
  }
  QuitGameUIManager* ui = uiManager.get();
  if (!HasSelector() || !ui) return;
  if (Pressed(InputButtonName::Select)) {
    if (ui->GetCurrentSelectButtonIndex() == QuitGameUIManager::kNoButton) {
      TriggerClose();
    } else {
      TriggerQuit();
    }
    return;
  }
  if (Pressed(InputButtonName::Vertical)) ui->MoveUISelectorByInput();
}

void QuitGameStateAction::OnExit() {
  hover_.Unsubscribe();
  UnbindButtons();
  if (QuitGameUIManager* ui = uiManager.get(); ui && HasSelector()) ui->PauseUISelectorAnimation();
}

void QuitGameStateAction::TriggerQuit() {
  PlayClickSound();
  Fire(sendQuitEvent);
}

void QuitGameStateAction::TriggerClose() {
  PlayClickSound();
  HideView("QuitGame");
  Fire(sendCloseEvent);
}
