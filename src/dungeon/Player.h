#pragma once
// The hero. One direction input is one action whose effect depends on the equipment in hand;
// the action runs on as routines and always ends with one of the notification sequences below.
//
//   refused / changes nothing          OnIdle
//   moved something, shot, stairs      OnRealActionFinished, OnIdle
//   pickup                             OnEquipGet, OnRealActionFinished, OnIdle
//   trap                               OnTrap, OnRealActionFinished
//   goal, final ending                 OnGoal, OnRealActionFinished
//   killed a monster                   nothing from the hero (the monster's OnDead ends the turn)
//
// The actions live in several files: PlayerWalk.cpp (walk, goal, trap, stairs), PlayerWeapons.cpp
// (sword, bow), PlayerShieldGlove.cpp, PlayerEquipment.cpp, PlayerRewind.cpp, PlayerQueries.cpp.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "dungeon/HistoryParticipant.h"
#include "dungeon/PlayerData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine
class ParticleEffect;

class Player : public engine::Component, public HistoryParticipant {
 public:
  static inline thread_local engine::Event<> OnIdle;
  static inline thread_local engine::Event<> OnRealActionFinished;
  static inline thread_local engine::Event<> OnGoal;
  static inline thread_local engine::Event<> OnTrap;
  static inline thread_local engine::Event<> OnUndoFinished;
  static inline thread_local engine::Event<EquipType> OnEquipGet;
  static inline thread_local engine::Event<EquipType> OnEquipSwitched;
  static inline thread_local engine::Event<> OnArrowShoot;

  // Name of the arrow's object template.
  static inline const std::string arrowTemplateName = "Arrow";

  Player();

  // --- data ---
  ParticleEffect* dustPS = nullptr;
  std::vector<PlayerData> playerData;
  engine::ObjectRef arrow;
  engine::Animator* arrowAnimator = nullptr;
  engine::GameObject* rayHitObject = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Animator* animator = nullptr;
  Direction inputDirection = Direction::Down;
  EquipType currentEquip = EquipType::Empty;
  engine::Vec2 inputDirectionV2{0, -1};
  engine::Vec2 moveToPosition{};
  engine::Vec2 shootToPosition{};
  engine::Vec2 dashToPosition{};
  engine::Vec2 pushToPosition{};
  engine::Vec2 pullToPosition{};
  engine::Vec2 rewindToPosition{};
  // Indexed by EquipType; [Empty] is true from the hero's start.
  std::array<bool, kEquipTypeCount> currentEquipArrayInfo{};
  bool hasSword = false;
  bool hasBow = false;
  bool hasArrow = false;  // false while the arrow is away
  bool hasShield = false;
  bool hasGlove = false;
  bool isAnimationEventTriggered = false;
  bool isMonsterWillBeKillAfterPush = false;
  bool isMonsterWillBeKillAfterPull = false;
  bool isOnRewind = false;
  float rayHitDistance = 0.0f;
  int currentEquipCounts = 0;
  std::array<std::string, 2> tags;
  int layerMask = 1;

  // --- the turn ---
  // The one entry point of an action; returns at once.
  void DoActionWhenGetDirectionInput(Direction direction);
  void SetFaceDirection(engine::Vec2 v);
  // The facing as the animator's "FaceX"/"FaceY" hold it.
  engine::Vec2 FaceDirection() const;

  // --- equipment ---
  // Take that kind in hand. Returns true only when the equipment in hand changed: a kind that is
  // already in hand, not carried, the bow without its arrow, or a refusal of the first level's hint
  // gate all return false and do nothing.
  bool SwitchEquip(EquipType equip);
  // Step to the next (true) or previous (false) usable kind; false when nothing changed.
  bool SwitchEquip(bool toNext);
  void PlaySelectEquipAnimation();
  void PlayIdleAnimatorDependsOnEquip();
  void UpdateLastOneEquipRecord();
  // Puts back the equipment in hand of a saved world (the solver's), as a switch would leave it but
  // without its sound, pop-up, animation or hint checks.
  void RestoreEquipInHand(EquipType equip);
  void UpdateEquipInfo();
  void GoGetWeapon();
  void CheckIfShowLevel1_3Hinter();
  void TryToHideLevel1Hinter(EquipType equip);

  // --- shared queries ---
  static engine::Vec2 ConvertDirectionEnumToVector2(Direction direction);
  void GetRayHitObject(float rayDistance, engine::Vec2 direction);
  bool IsPlayerPositionEqualToTarget(engine::Vec3 targetPosition) const;
  engine::GameObject* GetClosestGameObjectWithTag(const std::string& tag) const;
  static bool IsObejectAreMonster(const engine::GameObject* go);
  engine::Vec2 Position2D() const;

  // --- walk ---
  void DoEmptyAction();
  void SetMoveToPosition();
  engine::Routine DoMoveCoroutine();
  engine::Routine ExitMoveCoroutine();
  engine::Routine DoLastMoveCoroutine();
  engine::Routine GoGoalCoroutine();
  engine::Routine GoTrapCoroutine();
  engine::Routine GoTransferCoroutine();
  // The impact signal of the attack, shoot, push and pull animations.
  void TriggerAnimationEvent();

  // --- sword and bow ---
  void DoSwordAction();
  void DoBowAction();
  void SetShootToPosition();
  void SetArrowFaceDirection(engine::Vec2 v);
  void CreateArrowIfBowExist();
  engine::Routine DoAttackCoroutine();
  engine::Routine DoShootCoroutine();

  // --- shield and glove ---
  struct Hit {
    engine::GameObject* gameObject = nullptr;
    float distance = 0.0f;
    explicit operator bool() const { return gameObject != nullptr; }
  };
  void DoShieldAction();
  void DoGloveAction();
  void SetDashToPosition();
  bool SetPushToPositionAndReturnIfCanPush();
  Hit GetHitAccordingInputDirectionAndTargetHitOject();
  bool CheckPullTargetIsStaticOrNull();
  bool TryToSetPullAndMoveToPositionAndReturnIfCan();
  bool IsCanPullTargetBack();
  engine::Routine DoDashCoroutine();
  engine::Routine DoPushCoroutine(bool isRealPush, bool wasDashBefore);
  engine::Routine DoPullCoroutine(bool isRealPull);

  // --- snapshot and rewind ---
  void RecordData();
  void UndoData();
  void UpdateLastOneFaceDirectionRecord(engine::Vec2 direction);
  engine::Routine DoRewindCoroutine();

  std::size_t SnapshotCount() const override { return playerData.size(); }
  bool MatchesLastSnapshot() const override;

  void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
  void OnAnimationEvent(std::string_view functionName) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // A ray query from the hero's position, without the origin probe.
  engine::GameObject* RayFromHero(engine::Vec2 direction, float distance, float* hitDistance = nullptr) const;
  void RaiseEquipSwitched(EquipType equip);
  void PutAwayAndWalk();

  engine::EventToken recordToken_ = 0;
  engine::EventToken undoToken_ = 0;
  engine::EventToken hideHintToken_ = 0;
  engine::Vec2 face_{0, -1};
};
