/*
 * Runs the cleared screen, where keys, selector and clicks all end in the same four trigger
 * methods. Three of them go through Leave, which hides the view; the best detail one leaves it up,
 * to lie under the panel. The manager's lastViewName links the visits: entry uses it to tell a
 * return from the panel from a fresh arrival, and so whether the selection is kept.
 */
#include "flow/ClearedStateAction.h"

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"
#include "play/GameManager.h"

void ClearedStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  showBestDetailEvent = EventField("showBestDetailEvent");
  restartEvent = EventField("restartEvent");
  undoEvent = EventField("undoEvent");
  goLevelMapEvent = EventField("goLevelMapEvent");
  if (engine()) uiManager.Find(engine()->scene());
}

void ClearedStateAction::OnEnter() {
  if (GameManager* gm = Manager()) {
    // Has to be read before the next line overwrites it, or every entry would look like a return
    // from the panel.
    isSameMainView = gm->lastViewName == UIViewName::Cleared;
    gm->lastViewName = UIViewName::Cleared;
  }
  ClearedUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr;
  if (ui && IsStandalone()) hover_.Subscribe(*ui);
  if (ui && HasSelector()) {
    ui->SetInputHint(true);
    // Back from the best detail panel the selection made before stays.
    if (isSameMainView) {
      ui->RestartUISelectorAnimation();
    } else {
      ui->SetSelectorPosition(ClearedUIManager::kBackToLevelMapButton, false);
    }
  }
  // On Switch no clicks are bound, so the screen is left by keys alone.
  if (IsSwitch()) return;
  BindClick("Cleared", "BestDetail", [this] { TriggerShowBestDetailEvent(); });
  BindClick("Cleared", "Restart", [this] { TriggerRestartEvent(); });
  BindClick("Cleared", "Undo", [this] { TriggerUndoEvent(); });
  BindClick("Cleared", "BackToLevelMap", [this] { TriggerGoLevelMapEvent(); });
}

void ClearedStateAction::OnUpdate() {
  // Several rules may act in one frame; once the state is left, later events meet no transition.
  if (Pressed(InputButtonName::Back)) TriggerGoLevelMapEvent();
  if (!HasSelector()) return;
  if (Pressed(InputButtonName::Select)) TriggerSelected();
  if (Pressed(InputButtonName::Restart)) TriggerRestartEvent();
  if (Pressed(InputButtonName::Undo)) TriggerUndoEvent();
  if (Pressed(InputButtonName::ViewDetail)) TriggerShowBestDetailEvent();
  // One of the checks above may have left the state in this same frame; the selector must not move
  // after that, since exit has already put it to rest.
  if (Pressed(InputButtonName::Vertical) && IsActive()) {
    if (ClearedUIManager* ui = uiManager.get()) ui->MoveUISelectorByInput(Axis(InputButtonName::Vertical));
  }
}

void ClearedStateAction::OnExit() {
  hover_.Unsubscribe();
  UnbindButtons();
  ClearedUIManager* ui = uiManager.get();
  // The unbinding above is done on every platform; only the hint and highlight work below needs a
  // selector.
  if (!ui || !HasSelector()) return;
  ui->SetInputHint(false);
  // The highlight rests in its first pose under the panels and while the level closes.
  ui->RestartUISelectorAnimation();
  ui->PauseUISelectorAnimation();
}

void ClearedStateAction::TriggerSelected() {
  const ClearedUIManager* ui = uiManager.get();
  // Without a UI manager Select acts as the level map button, which the default case handles along
  // with any other index.
  switch (ui ? ui->GetCurrentSelectButtonIndex() : ClearedUIManager::kBackToLevelMapButton) {
    case ClearedUIManager::kRestartButton: TriggerRestartEvent(); break;
    case ClearedUIManager::kUndoButton: TriggerUndoEvent(); break;
    case ClearedUIManager::kBestDetailButton: TriggerShowBestDetailEvent(); break;
    default: TriggerGoLevelMapEvent(); break;
  }
}

void ClearedStateAction::Leave(const engine::FsmEvent* event) {
  // Once the state is left, a further request in the same frame stops here. With Back and Undo
  // pressed together, Back leads to the level map and Undo neither clicks nor hides anything.
  if (!IsActive()) return;
  PlayClickSound();
  HideView("Cleared");
  Fire(event);
}

void ClearedStateAction::TriggerRestartEvent() { Leave(restartEvent); }
void ClearedStateAction::TriggerUndoEvent() { Leave(undoEvent); }
void ClearedStateAction::TriggerGoLevelMapEvent() { Leave(goLevelMapEvent); }

// Does not use Leave, because that would hide the view. It needs the same active check of its own,
// so that a late request makes no sound.
void ClearedStateAction::TriggerShowBestDetailEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  Fire(showBestDetailEvent);  // "Cleared" stays up under the panel
}
