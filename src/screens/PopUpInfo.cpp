#include "screens/PopUpInfo.h"

#include "dungeon/LevelContext.h"

void PopUpInfo::OnEnable() {
  showToken_ = ShowAction.Subscribe([this](EquipType e) { ShowPopUpinfo(e); });
  hideToken_ = HideAction.Subscribe([this] { HidePopUpInfo(); });
}

void PopUpInfo::OnDisable() {
  ShowAction.Unsubscribe(showToken_);
  HideAction.Unsubscribe(hideToken_);
}

void PopUpInfo::ShowPopUpinfo(EquipType equip) {
  // No pop-up during replays.
  if (LevelContext::IsOnReplay()) return;
  isShown = true;
  shownEquip = equip;
  ++showCount;
}

void PopUpInfo::HidePopUpInfo() {
  ++hideCount;
  isShown = false;
}
