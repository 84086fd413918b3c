#include "screens/EquipShortcutsManager.h"

#include "dungeon/Player.h"
#include "play/HistoryManager.h"

void EquipShortcutsManager::OnEnable() {
  getToken_ = Player::OnEquipGet.Subscribe([this](EquipType e) { UpdateOnGetEquip(e); });
  switchToken_ = Player::OnEquipSwitched.Subscribe([this](EquipType e) { UpdateOnSwitchEquip(e); });
  shootToken_ = Player::OnArrowShoot.Subscribe([this] { UpdateAfterShoot(); });
  undoToken_ = UpdateAfterUndo.Subscribe(
      [this](EquipType e, bool s, bool b, bool a, bool sh, bool g) { UpdateAll(e, s, b, a, sh, g); });
  arrowToken_ = UpdateArrowRorationAction.Subscribe([this](engine::Vec3 d) { UpdateArrowImageRotation(d); });
  resetToken_ = HistoryManager::Reset.Subscribe([this] { ResetShortcuts(); });
}

void EquipShortcutsManager::OnDisable() {
  Player::OnEquipGet.Unsubscribe(getToken_);
  Player::OnEquipSwitched.Unsubscribe(switchToken_);
  Player::OnArrowShoot.Unsubscribe(shootToken_);
  UpdateAfterUndo.Unsubscribe(undoToken_);
  UpdateArrowRorationAction.Unsubscribe(arrowToken_);
  HistoryManager::Reset.Unsubscribe(resetToken_);
}

void EquipShortcutsManager::ResetShortcuts() {
  shown = {true, false, false, false, false};
  chosen = EquipType::Empty;
  bowEnabled = false;
  arrowDirection = {0, -1, 0};
}

void EquipShortcutsManager::UpdateOnGetEquip(EquipType equip) {
  const int i = static_cast<int>(equip);
  if (i < 0 || i >= kEquipTypeCount) return;
  shown[i] = true;
  if (equip == EquipType::Bow) bowEnabled = true;
}

void EquipShortcutsManager::UpdateOnSwitchEquip(EquipType equip) { chosen = equip; }

void EquipShortcutsManager::UpdateAfterShoot() {
  bowEnabled = false;
  chosen = EquipType::Empty;
}

void EquipShortcutsManager::UpdateAll(EquipType equip, bool hasSword, bool hasBow, bool hasArrow, bool hasShield,
                                      bool hasGlove) {
  shown = {true, hasSword, hasBow, hasShield, hasGlove};
  bowEnabled = hasBow && hasArrow;
  chosen = equip;
  ++undoUpdates;
}

void EquipShortcutsManager::UpdateArrowImageRotation(engine::Vec3 direction) { arrowDirection = direction; }
