#pragma once
// The equipment bar: which kinds the hero holds, which is in hand, and the arrow's picture.
#include <array>

#include "core/EquipType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

class EquipShortcutsManager : public engine::Component {
 public:
  static inline engine::Event<EquipType, bool, bool, bool, bool, bool> UpdateAfterUndo;
  static inline engine::Event<engine::Vec3> UpdateArrowRorationAction;

  void UpdateOnGetEquip(EquipType equip);
  void UpdateOnSwitchEquip(EquipType equip);
  void UpdateAfterShoot();
  void UpdateAll(EquipType equip, bool hasSword, bool hasBow, bool hasArrow, bool hasShield, bool hasGlove);
  void UpdateArrowImageRotation(engine::Vec3 direction);
  // A new level: only bare hands are shown.
  void ResetShortcuts();

  // What the bar shows, indexed by EquipType.
  std::array<bool, kEquipTypeCount> shown{true, false, false, false, false};
  EquipType chosen = EquipType::Empty;
  bool bowEnabled = false;  // the bow slot is tinted as usable only with the arrow
  engine::Vec3 arrowDirection{0, -1, 0};
  int undoUpdates = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken getToken_ = 0;
  engine::EventToken switchToken_ = 0;
  engine::EventToken shootToken_ = 0;
  engine::EventToken undoToken_ = 0;
  engine::EventToken arrowToken_ = 0;
  engine::EventToken resetToken_ = 0;
};
