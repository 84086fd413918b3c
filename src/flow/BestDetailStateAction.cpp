/*
 * Runs the best solution panel: entry fills it from the game manager's data, binds the clicks and
 * shows it, and exit undoes the bindings. The keys read each frame depend on the platform, but
 * they end in the same two methods as the clicks. Those hide the panel before firing, and closing
 * picks its event from the last main screen.
 */
#include "flow/BestDetailStateAction.h"

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"
#include "play/GameManager.h"

void BestDetailStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  replayEvent = EventField("replayEvent");
  closeToInGameEvent = EventField("closeToInGameEvent");
  closeToClearedEvent = EventField("closeToClearedEvent");
  if (engine()) uiManager.Find(engine()->scene());
}

void BestDetailStateAction::OnEnter() {
  BestDetailUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr;
  if (ui && IsStandalone()) hover_.Subscribe(*ui);
  if (ui && HasSelector()) ui->SetSelectorPosition(BestDetailUIManager::kBackButton, false);
  // Filled on every entry and before the view is shown, so the panel does not come up with an
  // earlier solution.
  if (const GameManager* gm = Manager(); ui && gm) ui->ShowBestActionsDetail(gm->PlayerBestActionsDetail());
  if (!IsSwitch()) {
    BindClick("BestDetail", "Replay", [this] { TriggerReplay(); });
    BindClick("BestDetail", "Back", [this] { TriggerClose(); });
    BindClick("BestDetail", "AirBackground", [this] { TriggerClose(); });
  }
  ShowView("BestDetail");
}

void BestDetailStateAction::OnUpdate() {
  // The key named ViewDetail also closes the panel, and closing wins over a replay pressed in the
  // same frame.
  if (Pressed(InputButtonName::Back) || Pressed(InputButtonName::ViewDetail)) {
    TriggerClose();
    return;
  }
  if (IsStandalone()) {
    BestDetailUIManager* ui = uiManager.get();
    if (Pressed(InputButtonName::Select)) {
      // Without a UI manager the choice cannot be read, so Select closes the panel.
      if (ui && ui->GetCurrentSelectButtonIndex() == BestDetailUIManager::kReplayButton) {
        TriggerReplay();
      } else {
        TriggerClose();
      }
      return;
    }
    if (Pressed(InputButtonName::Vertical) && ui) ui->MoveUISelectorByInput();
  } else if (IsSwitch() && Pressed(InputButtonName::Replay)) {
    TriggerReplay();
  }
}

void BestDetailStateAction::OnExit() {
  hover_.Unsubscribe();
  UnbindButtons();
  if (BestDetailUIManager* ui = uiManager.get()) ui->PauseUISelectorAnimation();
}

void BestDetailStateAction::TriggerReplay() {
  PlayClickSound();
  HideView("BestDetail");
  Fire(replayEvent);
}

void BestDetailStateAction::TriggerClose() {
  PlayClickSound();
  HideView("BestDetail");
  const GameManager* gm = Manager();
  // InGame leads back to the level; any other view name, or no manager at all, leads to the
  // cleared screen.
  Fire(gm && gm->lastViewName == UIViewName::InGame ? closeToInGameEvent : closeToClearedEvent);
}
