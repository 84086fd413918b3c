/*
 * Runs the information panel: entry binds the clicks, has the game manager publish the totals and
 * shows the view; every way to close ends in TriggerClose.
 */
#include "flow/DungeonInfoStateAction.h"

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"
#include "play/GameManager.h"

void DungeonInfoStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  sendCloseEvent = EventField("sendCloseEvent");
  if (engine()) uiManager.Find(engine()->scene());
}

void DungeonInfoStateAction::OnEnter() {
  DungeonInfoUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr;
  if (ui && HasSelector()) ui->RestartUISelectorAnimation();
  if (!IsSwitch()) {
    BindClick("DungeonInfo", "Back", [this] { TriggerClose(); });
    BindClick("DungeonInfo", "AirBackground", [this] { TriggerClose(); });
  }
  // Done before the view is shown, so the panel opens with current totals.
  if (GameManager* gm = Manager()) gm->UpdateDungeonInfo();
  ShowView("DungeonInfo");
}

void DungeonInfoStateAction::OnUpdate() {
  // The three keys share one condition, so several in one frame close the panel once, with one
  // click sound and one event.
  if (Pressed(InputButtonName::Back) || Pressed(InputButtonName::Info) || (IsStandalone() && Pressed(InputButtonName::Select))) TriggerClose();
}

void DungeonInfoStateAction::OnExit() {
  UnbindButtons();
  if (DungeonInfoUIManager* ui = uiManager.get(); ui && HasSelector()) ui->PauseUISelectorAnimation();
}

void DungeonInfoStateAction::TriggerClose() {
  PlayClickSound();
  HideView("DungeonInfo");
  Fire(sendCloseEvent);
}
