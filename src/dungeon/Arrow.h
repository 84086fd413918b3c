#pragma once
// The hero's single arrow: in the quiver (hidden) or lying on the floor after a shot.
#include <cstddef>
#include <vector>

#include "dungeon/ArrowData.h"
#include "dungeon/HistoryParticipant.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Arrow : public engine::Component, public HistoryParticipant {
 public:
  // The target arrow shows itself (it now lies on the floor).
  static inline thread_local engine::Event<engine::GameObject*> OnArrowShootTriggered;
  // The target arrow hides itself (back in the quiver).
  static inline thread_local engine::Event<engine::GameObject*> OnPickedUp;

  std::vector<ArrowData> arrowData;
  bool isOnTheGround = true;
  engine::BoxCollider2D* collider = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;  // the first child's
  engine::Animator* animator = nullptr;              // the first child's
  engine::Vec2 direction{0, -1};

  void SetExist(bool value);
  void ShowSelf(engine::GameObject* target);
  void HideSelf(engine::GameObject* target);
  void RecordData();
  void UndoData();
  void UpdateDirectionFromAnimator();
  void SetAnimatorFaceDirection(engine::Vec2 v);

  std::size_t SnapshotCount() const override { return arrowData.size(); }
  bool MatchesLastSnapshot() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::EventToken showToken_ = 0;
  engine::EventToken hideToken_ = 0;
  engine::EventToken recordToken_ = 0;
  engine::EventToken undoToken_ = 0;
};
