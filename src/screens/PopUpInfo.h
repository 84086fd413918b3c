#pragma once
// The equipment pop-up over the hero: shows the picture of the equipment just taken in hand.
#include "core/EquipType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class PopUpInfo : public engine::Component {
 public:
  static inline engine::Event<EquipType> ShowAction;
  static inline engine::Event<> HideAction;

  void ShowPopUpinfo(EquipType equip);
  void HidePopUpInfo();

  bool isShown = false;
  EquipType shownEquip = EquipType::Empty;
  int showCount = 0;
  int hideCount = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken showToken_ = 0;
  engine::EventToken hideToken_ = 0;
};
