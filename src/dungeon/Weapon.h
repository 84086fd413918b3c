#pragma once
// An equipment pickup lying in the level (tagged "BowArrow", "Sword", "Shield" or "Glove").
#include <cstddef>
#include <vector>

#include "dungeon/HistoryParticipant.h"
#include "dungeon/WeaponData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Weapon : public engine::Component, public HistoryParticipant {
 public:
  // The target pickup hides itself.
  static inline thread_local engine::Event<engine::GameObject*> OnPickedUp;

  std::vector<WeaponData> weaponData;
  bool isOnTheGround = true;
  engine::BoxCollider2D* collider = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;  // the first child's

  void SetExist(bool value);
  void HideSelf(engine::GameObject* target);
  void RecordData();
  void UndoData();

  std::size_t SnapshotCount() const override { return weaponData.size(); }
  bool MatchesLastSnapshot() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::EventToken pickToken_ = 0;
  engine::EventToken recordToken_ = 0;
  engine::EventToken undoToken_ = 0;
};
