#include "flow/DungeonInfoStateAction.h"

#include "core/InputButtonName.h"
#include "play/GameManager.h"

void DungeonInfoStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  sendCloseEvent = EventField("sendCloseEvent");
}

void DungeonInfoStateAction::OnEnter() {
  if (!IsSwitch()) {
    BindClick("DungeonInfo", "Back", [this] { TriggerClose(); });
    BindClick("DungeonInfo", "AirBackground", [this] { TriggerClose(); });
  }
  if (GameManager* gm = Manager()) gm->UpdateDungeonInfo();
  ShowView("DungeonInfo");
}

void DungeonInfoStateAction::OnUpdate() {
  if (Pressed(InputButtonName::Back) || Pressed(InputButtonName::Info) || (IsStandalone() && Pressed(InputButtonName::Select))) TriggerClose();
}

void DungeonInfoStateAction::OnExit() { UnbindButtons(); }

void DungeonInfoStateAction::TriggerClose() {
  PlayClickSound();
  HideView("DungeonInfo");
  Fire(sendCloseEvent);
}
