// The sword (strikes the neighbouring cell) and the bow (shoots the single arrow along the row).
#include "core/TagStrings.h"
#include "dungeon/RuleEvents.h"
#include "dungeon/AnimUtil.h"
#include "dungeon/Arrow.h"
#include "dungeon/History.h"
#include "dungeon/Monster.h"
#include "dungeon/Motion.h"
#include "dungeon/Player.h"
#include "dungeon/Trap.h"
#include "platform/engine/Scene.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kArrowSpeed = 20.0f;
}

// Only a blow at a monster is counted. Other objects are struck without counting, and an empty
// cell or the goal turns the input into a walk.
void Player::DoSwordAction() {
  GetRayHitObject(1.0f, inputDirectionV2);
  if (IsObejectAreMonster(rayHitObject)) {
    History::CountAction(currentEquip, inputDirection);
    StartCoroutine(DoAttackCoroutine());
  } else if (rayHitObject && rayHitObject->tag != TagStrings::Goal) {
    StartCoroutine(DoAttackCoroutine());
  } else {
    PutAwayAndWalk();
  }
}

engine::Routine Player::DoAttackCoroutine() {
  // Reset before the clip, so the wait below answers to this swing and not to an earlier one.
  isAnimationEventTriggered = false;
  AnimUtil::Play(animator, "Attack", 0.0f);
  // Without the clip (or once it has left its state) there is no impact signal to wait for.
  co_await engine::WaitUntil([this] { return isAnimationEventTriggered || !AnimUtil::IsInState(animator, "Attack"); });
  RuleEvents::Play(RuleSound::SwordSlash);

  GameObject* target = rayHitObject;
  if (!target || target->tag == TagStrings::Wall) {
    co_await engine::WaitForSeconds(0.2);
    OnIdle();
  } else if (IsObejectAreMonster(target)) {
    Monster::SetFaceDirectionAction(target, -inputDirectionV2);
    // The kill branch ends here with neither OnIdle nor OnRealActionFinished, while every other
    // branch returns to idle itself.
    Monster::BeKilled(target);
  } else if (target->tag == TagStrings::Trap) {
    Trap::TriggerAction(target);
    co_await engine::WaitForSeconds(0.2);
    OnIdle();
  } else {
    // Striking anything else changes nothing in the room: it shakes, and the hero is idle again
    // without a finished action.
    co_await Motion::Wait(Motion::ShakePosition(*target, 0.2, {0.2f, 0.2f, 0.0f}, 30, 50.0f, true));
    OnIdle();
  }
}

void Player::SetShootToPosition() {
  const float s = IsObejectAreMonster(rayHitObject) ? 0.5f : -0.5f;
  shootToPosition = Position2D() + inputDirectionV2 * (rayHitDistance + s);
}

void Player::DoBowAction() {
  GetRayHitObject(15.0f, inputDirectionV2);
  if (!rayHitObject) {  // an open edge of a level: nothing to shoot at
    OnIdle();
    return;
  }
  SetShootToPosition();
  if (rayHitObject->tag == TagStrings::Goal) {
    PutAwayAndWalk();
    return;
  }
  // A wall right ahead leaves no room for the arrow (0.5 - 0.5 = 0), so nothing is spent. A
  // neighbouring monster gives 0.5 + 0.5 = 1 and can still be shot.
  if (IsPlayerPositionEqualToTarget(Vec3(shootToPosition)) || !arrow) {
    OnIdle();
    return;
  }
  // Counted before the coroutine runs, because that empties currentEquip and the count needs the
  // equipment used.
  History::CountAction(currentEquip, inputDirection);
  StartCoroutine(DoShootCoroutine());
}

void Player::SetArrowFaceDirection(Vec2 v) { AnimUtil::SetFace(arrowAnimator, v); }

engine::Routine Player::DoShootCoroutine() {
  isAnimationEventTriggered = false;
  AnimUtil::Play(animator, "Shoot", 0.0f);
  co_await engine::WaitUntil([this] { return isAnimationEventTriggered || !AnimUtil::IsInState(animator, "Shoot"); });

  RuleEvents::Play(RuleSound::ReleaseArrow);
  // The arrow is given up only at the release, after the wait. hasBow is left alone here, so just
  // the arrow is lost.
  hasArrow = false;
  currentEquip = EquipType::Empty;
  OnArrowShoot();
  --currentEquipCounts;

  // Read after the wait, and a missing object skips only the flight: the target is still dealt
  // with and the turn still ends.
  GameObject* arrowObject = arrow.get();
  if (arrowObject) {
    const Vec3 here = transform().position();
    // The flight starts from the hero's cell wherever the arrow was before; its own z is kept.
    arrowObject->transform().SetPosition({here.x, here.y, arrowObject->transform().position().z});
    AnimUtil::Play(arrowAnimator, "Float", 0.0f);
    SetArrowFaceDirection(inputDirectionV2);
    // Freezes the clip in the chosen facing during the flight; the speed goes back to 1 after
    // landing.
    AnimUtil::SetSpeed(arrowAnimator, 0.0f);
    Arrow::OnArrowShootTriggered(arrowObject);
    co_await Motion::Wait(Motion::MoveAtSpeed(*arrowObject, shootToPosition, kArrowSpeed));
  }
  // Gives physics a step at the landing cell before the target is dealt with.
  co_await engine::WaitForFixedUpdate{};
  AnimUtil::SetSpeed(arrowAnimator, 1.0f);

  GameObject* target = rayHitObject;
  if (IsObejectAreMonster(target)) {
    Monster::SetFaceDirectionAction(target, -inputDirectionV2);
    Monster::BeKilled(target);
  } else {
    // A trap flares although the arrow stopped one cell short of it. Whatever was hit, the shot is
    // a real action, since the arrow has left the hero.
    if (target && target->tag == TagStrings::Trap) Trap::TriggerAction(target);
    OnRealActionFinished();
    OnIdle();
  }
}

// Without a bow in the scene, or if the template gives no object, arrow is left unset and
// DoBowAction just returns to idle.
void Player::CreateArrowIfBowExist() {
  if (!scene().FindWithTag(TagStrings::BowArrow)) return;
  GameObject* parent = gameObject().transform().parent();
  GameObject* created = scene().Instantiate(arrowTemplateName, parent);
  if (!created) return;
  created->transform().SetPosition(transform().position());
  created->transform().localEulerAngles = {};
  arrow = created;
  const auto& children = created->transform().children();
  // The animator is taken from the first child when there is one, otherwise from the object
  // itself.
  arrowAnimator = children.empty() ? created->GetComponent<engine::Animator>()
                                   : children.front()->GetComponent<engine::Animator>();
}
