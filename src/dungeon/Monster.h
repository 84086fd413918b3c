#pragma once
// A monster, 1 by 1 ("Monster") or 2 by 2 ("LargeMonster"). It never acts by itself: it turns to
// look at the hero and dies when struck, shot, or pushed or pulled onto a trap.
#include <cstddef>
#include <vector>

#include "dungeon/HistoryParticipant.h"
#include "dungeon/MonsterData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Monster : public engine::Component, public HistoryParticipant {
 public:
  // The target monster dies.
  static inline thread_local engine::Event<engine::GameObject*> BeKilled;
  // The target monster turns to the direction.
  static inline thread_local engine::Event<engine::GameObject*, engine::Vec2> SetFaceDirectionAction;
  // A monster has finished dying.
  static inline thread_local engine::Event<> OnDead;
  // An undo has brought a dead monster back.
  static inline thread_local engine::Event<> OnRecovered;

  std::vector<MonsterData> monsterData;
  engine::Vec2 direction{0, -1};
  bool isAlive = true;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Animator* animator = nullptr;
  engine::SpriteRenderer* spatterSpriteRenderer = nullptr;

  void SetFaceDirection(engine::Vec2 v);
  void CheckAndSetFaceDirection(engine::GameObject* go, engine::Vec2 v);
  void SetExist(bool value);
  void DoBeKilled(engine::GameObject* go);
  void RecordData();
  void UndoData();
  engine::Routine KillMonsterCoroutine(engine::GameObject* target);
  engine::Routine PlayHitAnimationCoroutine();

  // True from the strike until OnDead.
  bool IsDying() const { return dying_; }

  std::size_t SnapshotCount() const override { return monsterData.size(); }
  bool MatchesLastSnapshot() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine StartRoutine();

  engine::EventToken killToken_ = 0;
  engine::EventToken faceToken_ = 0;
  engine::EventToken recordToken_ = 0;
  engine::EventToken undoToken_ = 0;
  bool dying_ = false;
};
