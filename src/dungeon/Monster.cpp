/*
 * Runs a monster's facing, death and undo. Kill and face events reach each enabled monster, which
 * reacts only when it is the target. A kill starts a coroutine that shakes the monster, plays the
 * hit, then marks it dead through SetExist and raises OnDead. Recording pushes position, facing
 * and the alive flag; undo drops the newest snapshot and restores the one before, which may revive
 * the monster.
 */
#include "dungeon/TutorialGate.h"
#include "dungeon/RuleEvents.h"
#include "dungeon/Monster.h"

#include <cmath>
#include <numbers>

#include "core/TagStrings.h"
#include "dungeon/AnimUtil.h"
#include "dungeon/History.h"
#include "dungeon/LevelContext.h"
#include "dungeon/Motion.h"
#include "dungeon/ParticleEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

void Monster::Awake() {
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  animator = gameObject().GetComponent<engine::Animator>();
  const auto& children = gameObject().transform().children();
  if (!children.empty()) spatterSpriteRenderer = children.front()->GetComponent<engine::SpriteRenderer>();
}

void Monster::OnEnable() {
  killToken_ = BeKilled.Subscribe([this](GameObject* go) { DoBeKilled(go); });
  faceToken_ = SetFaceDirectionAction.Subscribe([this](GameObject* go, Vec2 v) { CheckAndSetFaceDirection(go, v); });
  History::ReserveSnapshots(monsterData);
  recordToken_ = History::SubscribeRecord([this] { RecordData(); });
  undoToken_ = History::SubscribeUndo([this] { UndoData(); });
}

void Monster::OnDisable() {
  BeKilled.Unsubscribe(killToken_);
  SetFaceDirectionAction.Unsubscribe(faceToken_);
  History::UnsubscribeRecord(recordToken_);
  History::UnsubscribeUndo(undoToken_);
}

void Monster::Start() { StartCoroutine(StartRoutine()); }

engine::Routine Monster::StartRoutine() {
  SetFaceDirection({0, -1});
  // Monsters of a level idle out of step.
  co_await engine::WaitForSeconds(random().Range(0.0f, 0.5f));
  AnimUtil::Play(animator, "Idle");
}

void Monster::SetFaceDirection(Vec2 v) {
  AnimUtil::SetFace(animator, v);
  direction = v;
  // The spatter points away from where the monster looks.
  if (spatterSpriteRenderer && (v.x != 0.0f || v.y != 0.0f)) {
    // Looking down, (0, -1), gives atan2(1, 0) = 90 degrees, so the spatter points up. A zero
    // vector has no angle and leaves the old rotation.
    const float degrees = static_cast<float>(std::atan2(-v.y, -v.x) * 180.0 / std::numbers::pi);
    spatterSpriteRenderer->transform().localEulerAngles = {0, 0, degrees};
  }
}

void Monster::CheckAndSetFaceDirection(GameObject* go, Vec2 v) {
  if (go == &gameObject()) SetFaceDirection(v);
}

void Monster::SetExist(bool value) {
  isAlive = value;
  gameObject().layer = value ? engine::Layers::Default : engine::Layers::Hidden;
  if (spriteRenderer) spriteRenderer->visible = value;
  if (spatterSpriteRenderer) spatterSpriteRenderer->visible = !value;
}

// Repeated calls while the monster is dying or already dead are dropped, so one death raises
// OnDead once.
void Monster::DoBeKilled(GameObject* go) {
  // Every monster hears the call; only the target starts dying.
  if (go != &gameObject() || dying_ || !isAlive) return;
  StartCoroutine(KillMonsterCoroutine(go));
}

engine::Routine Monster::KillMonsterCoroutine(GameObject* target) {
  if (target != &gameObject()) co_return;
  dying_ = true;
  // The layer changes at once, but isAlive stays true until SetExist(false) after the hit
  // animation; in between, dying_ marks the state.
  gameObject().layer = engine::Layers::Hidden;
  const Vec3 home = transform().position();
  Motion::Handle shake = Motion::ShakePosition(gameObject(), 0.25, {0.2f, 0.2f, 0.0f}, 20, 50.0f, false);
  co_await PlayHitAnimationCoroutine();

  // A revived monster must stand on its cell again, whatever the shake was doing.
  Motion::Kill(shake);
  transform().SetPosition(home);
  if (ParticleEffect* die = LevelContext::DieParticle()) {
    die->transform().SetPosition(home);
    // Doubled for a large monster, whose box is two cells wide and high.
    die->transform().localScale = gameObject().tag == TagStrings::LargeMonster ? Vec3{2, 2, 1} : Vec3{1, 1, 1};
    die->Play();
  }
  RuleEvents::Play(RuleSound::Death);
  SetExist(false);
  dying_ = false;
  // Raised last, so handlers already see isAlive false and dying_ cleared.
  OnDead();
}

engine::Routine Monster::PlayHitAnimationCoroutine() {
  RuleEvents::Play(RuleSound::Hurt);
  LevelContext::ShakeMainCamera();
  if (spatterSpriteRenderer) spatterSpriteRenderer->visible = true;
  AnimUtil::Play(animator, "Hit");
  // Gives the animator a frame to enter "Hit"; a check made before that would end the wait at
  // once.
  co_await engine::NextFrame{};
  co_await engine::WaitWhile([this] { return AnimUtil::IsInState(animator, "Hit"); });
}

void Monster::RecordData() { monsterData.push_back(MonsterData{transform().position().xy(), direction, isAlive}); }

void Monster::UndoData() {
  if (monsterData.empty()) return;
  // The first snapshot is kept, so undoing at the start of the level restores it again.
  if (monsterData.size() > 1) monsterData.pop_back();
  const MonsterData r = monsterData.back();
  SetFaceDirection(r.direction);
  // Must come before SetExist, which overwrites the isAlive that tells a revival from an ordinary
  // undo.
  if (!isAlive && r.isAlive) {
    if (LevelContext::IsFirstLevel()) {
      TutorialGate::HideAction();
      TutorialGate::ShowAction(2);
    }
    OnRecovered();
  }
  SetExist(r.isAlive);
  // The distance is squared: a full cell gives 1.0 and is slid back, while an offset of 0.9 gives
  // 0.81 and is left alone.
  if ((r.position - transform().position().xy()).SqrMagnitude() > 0.9f) {
    Motion::MoveTo(gameObject(), r.position, 0.1, Motion::Ease::Linear);
  }
}

bool Monster::MatchesLastSnapshot() const {
  if (monsterData.empty()) return false;
  const MonsterData& r = monsterData.back();
  // Squared again: 1e-4 stands for a distance of 0.01. The facing is not compared.
  return (transform().position().xy() - r.position).SqrMagnitude() < 1e-4f && r.isAlive == isAlive;
}
