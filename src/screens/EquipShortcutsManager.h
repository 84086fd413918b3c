#pragma once
// The equipment bar: which kinds the hero holds, which is in hand, and the arrow's picture.
// The model (shown, chosen, bowEnabled) follows the hero's notifications in any scene; when the
// "Game"/"InGame" view has an "EquipBar" with the five slots, their pictures follow it too. Each slot
// object (a button named after its kind) has the children "EquipImage", "ChosenImage" and "SelectedImage";
// the bow slot also holds "ArrowImage". A slot's CanvasGroup is its collider.
#include <array>
#include <functional>
#include <string>

#include "core/EquipType.h"
#include "dungeon/RuleEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class EquipShortcutsManager : public engine::Component {
 public:
  // The rules raise these (dungeon/RuleEvents.h).
  static inline thread_local engine::Event<EquipType, bool, bool, bool, bool, bool>& UpdateAfterUndo = RuleEvents::EquipmentRestored;
  static inline thread_local engine::Event<engine::Vec3>& UpdateArrowRorationAction = RuleEvents::ArrowTurned;
  // Where a world point lands on the canvas (reference pixels, y down). Unset: a pixel-perfect camera at
  // the object tagged "MainCamera", 16 pixels to a unit.
  static inline thread_local std::function<engine::Vec2(engine::Vec3)> WorldToCanvas;

  static constexpr double kFlyDuration = 0.25;
  static constexpr double kPunchDuration = 0.25;

  void UpdateOnGetEquip(EquipType equip);
  void UpdateOnSwitchEquip(EquipType equip);
  void UpdateAfterShoot();
  void UpdateAll(EquipType equip, bool hasSword, bool hasBow, bool hasArrow, bool hasShield, bool hasGlove);
  void UpdateArrowImageRotation(engine::Vec3 direction);
  // A new level: only bare hands are shown.
  void ResetShortcuts();
  void SetChosenImage(int index);
  void EnableColliders(bool enable);
  void EnableColliders(const engine::UIView& view, engine::UIViewBehaviour behaviour);
  void EnableSelectedImage(engine::GameObject* go);
  void DisableSelectedImage(engine::GameObject* go);
  void CachePlayer();
  // Finds the slots in the view; true when all five are there.
  bool BindView();

  // What the bar shows, indexed by EquipType.
  std::array<bool, kEquipTypeCount> shown{true, false, false, false, false};
  EquipType chosen = EquipType::Empty;
  bool bowEnabled = false;  // the bow slot is tinted as usable only with the arrow
  engine::Vec3 arrowDirection{0, -1, 0};
  int undoUpdates = 0;
  bool collidersEnabled = false;

  // Bound from the view.
  std::array<engine::GameObject*, kEquipTypeCount> equipObjects{};
  std::array<engine::Image*, kEquipTypeCount> equipImages{};
  std::array<engine::Image*, kEquipTypeCount> chosenImages{};
  std::array<engine::Image*, kEquipTypeCount> selectedImages{};
  std::array<engine::Vec3, kEquipTypeCount> equipPosition{};
  std::array<engine::CanvasGroup*, kEquipTypeCount> colliders{};
  engine::Image* arrowImage = nullptr;
  engine::Image* airWallCollider = nullptr;  // the bar's background: catches the pointer while solid

  // Content.
  std::array<std::string, kEquipTypeCount> equipSprites{"ui_equip_empty", "ui_equip_sword", "ui_equip_bow",
                                                        "ui_equip_shield", "ui_equip_glove"};
  std::array<std::string, kEquipTypeCount> equipOutlineSprites{
      "ui_equip_empty_chosen", "ui_equip_sword_chosen", "ui_equip_bow_chosen", "ui_equip_shield_chosen",
      "ui_equip_glove_chosen"};
  std::string bowSprite = "ui_equip_bow_noarrow";
  engine::Color enableColor = engine::Color::White();
  engine::Color disableColor{0.45f, 0.45f, 0.5f, 1.0f};

  engine::ObjectRef playerObject;

  static std::string PunchId(int slot) { return "SwitchEquipPunch" + std::to_string(slot); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool IsBound() const { return boundRoot_.get() != nullptr; }
  void EnsureBound();
  void ShowSlot(int slot, bool on);
  void SetBowLook(bool withArrow);
  void RefreshCollider(int slot);
  // The image's local position that puts it over the hero.
  engine::Vec3 LocalPointOverHero(engine::Image& image) const;
  int SlotOf(const engine::GameObject* go) const;

  engine::ObjectRef boundRoot_;
  engine::Tween arrowMove_;
  engine::EventToken getToken_ = 0;
  engine::EventToken switchToken_ = 0;
  engine::EventToken shootToken_ = 0;
  engine::EventToken undoToken_ = 0;
  engine::EventToken arrowToken_ = 0;
  engine::EventToken resetToken_ = 0;
  engine::EventToken viewToken_ = 0;
  engine::EventToken enterToken_ = 0;
  engine::EventToken exitToken_ = 0;
};
