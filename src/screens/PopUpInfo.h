#pragma once
// The equipment pop-up over the hero: shows the picture of the equipment just taken in hand, with a
// short squash and bob, then fades. The picture is a sprite whose animator's "Index" picks the frame.
// The sequence restarts from the values of its first run, so the pop-up keeps a fixed local position
// and its parent (the anchor) follows the hero. Without a sprite on its object only the state is kept.
#include "core/EquipType.h"
#include "dungeon/RuleEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace engine {
class Animator;
class Scene;
class SpriteRenderer;
}  // namespace engine

class PopUpInfo : public engine::Component {
 public:
  // The rules raise these (dungeon/RuleEvents.h).
  static inline thread_local engine::Event<EquipType>& ShowAction = RuleEvents::ShowEquipPopUp;
  static inline thread_local engine::Event<>& HideAction = RuleEvents::HideEquipPopUp;

  static constexpr double kHideFade = 0.2;

  // The pop-up as the scenes carry it: an anchor that follows the hero, and above it the picture, whose
  // animator shows the frame "ui_popup_<equipment>" its "Index" names.
  static PopUpInfo& Create(engine::Scene& scene);

  void ShowPopUpinfo(EquipType equip);
  void HidePopUpInfo();
  bool IsPlaying() const { return sequence.IsPlaying(); }

  bool isShown = false;
  EquipType shownEquip = EquipType::Empty;
  int showCount = 0;
  int hideCount = 0;

  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Animator* animator = nullptr;
  engine::Sequence sequence;
  engine::Vec3 initPosition{};
  // Moved onto the hero every frame; the parent object unless set.
  engine::ObjectRef anchor;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void BuildSequence();
  // Gone at once, without the fade: for a level built anew.
  void Clear();
  void CachePlayer();

  engine::ObjectRef player_;
  engine::Tween hideFade_;
  engine::EventToken showToken_ = 0;
  engine::EventToken hideToken_ = 0;
  engine::EventToken resetToken_ = 0;
};
