// The shield (dash to the first object, then push it one cell) and the glove (step back, dragging
// the object in front along).
#include <vector>

#include "core/TagStrings.h"
#include "dungeon/RuleEvents.h"
#include "dungeon/AnimUtil.h"
#include "dungeon/History.h"
#include "dungeon/LevelContext.h"
#include "dungeon/Monster.h"
#include "dungeon/Motion.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/Player.h"
#include "dungeon/Trap.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Physics2D.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDashSpeed = 8.0f;
// Sweeps run along the middle of a row: 0.1 to each side of the centre stays clear of unit boxes
// in the neighbouring rows, which begin 0.5 away.
constexpr float kSweepRadius = 0.1f;

// Null gives false, so ray results can be passed in unchecked; a caller that negates the answer
// has to test for null itself.
bool TagIn(const GameObject* go, std::initializer_list<const std::string*> tags) {
  if (!go) return false;
  for (const std::string* t : tags) {
    if (go->tag == *t) return true;
  }
  return false;
}

// Hides an object from the queries for the lifetime of this guard.
class HiddenWhileLooking {
 public:
  explicit HiddenWhileLooking(GameObject* go) : go_(go) {
    if (go_) go_->layer = engine::Layers::Hidden;
  }
  ~HiddenWhileLooking() {
    // Puts back Default rather than the layer found at construction, so the guard fits only
    // objects that were on Default.
    if (go_) go_->layer = engine::Layers::Default;
  }
  // A copy would put the object back on its layer when the first of the two guards ends, while the
  // other still needs it hidden.
  HiddenWhileLooking(const HiddenWhileLooking&) = delete;
  HiddenWhileLooking& operator=(const HiddenWhileLooking&) = delete;

 private:
  GameObject* go_;
};

}  // namespace

// ---------------------------------------------------------------- checks

Player::Hit Player::GetHitAccordingInputDirectionAndTargetHitOject() {
  // Looks from the target, not from the hero, so rayHitObject must already hold the object to be
  // moved. An empty Hit means the way is free, or that there is no target.
  GameObject* target = rayHitObject;
  if (!target) return {};
  // The cast starts inside the target's own box; left visible, the target would be its own
  // obstacle.
  HiddenWhileLooking hidden(target);
  Vec2 offset{}, size{1, 1};
  if (auto* box = target->GetComponent<engine::BoxCollider2D>()) {
    offset = box->offset;
    size = box->size;
  }
  const Vec2 origin = target->transform().position().xy() + offset;
  const Vec2 d = inputDirectionV2;
  // Half the box along the direction plus half a cell, which ends at the centre of the next cell:
  // a box 1 wide gives 0.5 + 0.5 = 1.0, a box 2 wide gives 1.0 + 0.5 = 1.5.
  const float length = (std::abs(d.x) > std::abs(d.y) ? size.x : size.y) * 0.5f + 0.5f;
  auto hit = engine().physics().CircleCast(origin, kSweepRadius, d, length, layerMask);
  if (!hit) return {};
  return {hit->gameObject, hit->distance};
}

// Decides on the push of rayHitObject and leaves the result in pushToPosition and the kill flag
// for DoPushCoroutine. On false, pushToPosition keeps its old value and must not be used.
bool Player::SetPushToPositionAndReturnIfCanPush() {
  // Cleared before any return, or a kill decided for an earlier push would carry over to this one.
  isMonsterWillBeKillAfterPush = false;
  GameObject* target = rayHitObject;
  if (!target) return false;
  const Vec2 pushTo = target->transform().position().xy() + inputDirectionV2;

  if (target->tag == TagStrings::LargeMonster) {
    static thread_local std::vector<engine::RaycastHit2D> hits;
    {
      HiddenWhileLooking hidden(target);
      // A list of hits is needed here because a large monster can meet two objects side by side,
      // and one of them may block while the other is a trap.
      engine().physics().CircleCastAll(target->transform().position().xy(), kSweepRadius, inputDirectionV2, 1.5f,
                                       layerMask, hits);
    }
    // The tags outlive the call, and an empty one stands for "nothing there" below. One trap ahead
    // gives {Trap, ""}, which counts as a kill; a leftover tag would spoil that.
    tags[0].clear();
    tags[1].clear();
    // Two tags fit the check; a third object in the next row (two stacked in one cell) refuses the push.
    if (hits.size() > tags.size()) return false;
    for (std::size_t i = 0; i < hits.size(); ++i) tags[i] = hits[i].gameObject->tag;
    const bool firstTrap = tags[0] == TagStrings::Trap, secondTrap = tags[1] == TagStrings::Trap;
    const bool firstEmpty = tags[0].empty(), secondEmpty = tags[1].empty();
    // Traps alone, one or two, let the monster in and kill it. A trap next to a wall matches
    // neither this test nor the empty one, so the push is refused.
    if ((firstTrap && secondTrap) || (firstTrap && secondEmpty) || (firstEmpty && secondTrap)) {
      isMonsterWillBeKillAfterPush = true;
      pushToPosition = pushTo;
      return true;
    }
    if (firstEmpty && secondEmpty) {
      pushToPosition = pushTo;
      return true;
    }
    return false;
  }

  if (target->tag == TagStrings::Monster) {
    const Hit beyond = GetHitAccordingInputDirectionAndTargetHitOject();
    if (!beyond) {
      pushToPosition = pushTo;
      return true;
    }
    if (beyond.gameObject->tag == TagStrings::Trap) {
      isMonsterWillBeKillAfterPush = true;
      pushToPosition = pushTo;
      return true;
    }
    return false;
  }

  if (TagIn(target, {&TagStrings::Chair, &TagStrings::Pushable, &TagStrings::BowArrow, &TagStrings::Arrow,
                     &TagStrings::Sword, &TagStrings::Glove})) {
    // Unlike monsters, these objects are stopped by a trap as well: whatever lies beyond refuses
    // the push.
    if (GetHitAccordingInputDirectionAndTargetHitOject()) return false;
    pushToPosition = pushTo;
    return true;
  }
  return false;
}

// True means the glove has nothing to drag and DoGloveAction may turn to walking. Anything else
// behind, even something that will not budge, goes on to a pull attempt.
bool Player::CheckPullTargetIsStaticOrNull() {
  GameObject* behind = nullptr;
  {
    // Whatever shares the hero's cell is hidden first, so that the look backwards reaches the
    // neighbouring cell instead of stopping at it.
    HiddenWhileLooking under(RayFromHero(inputDirectionV2, 0.1f));
    behind = RayFromHero(-inputDirectionV2, 1.0f);
  }
  return !behind || TagIn(behind, {&TagStrings::Wall, &TagStrings::Door, &TagStrings::Stairs, &TagStrings::Trap,
                                   &TagStrings::Goal});
}

bool Player::TryToSetPullAndMoveToPositionAndReturnIfCan() {
  GameObject* under = RayFromHero(inputDirectionV2, 0.1f);
  if (!under) {
    GameObject* behind = RayFromHero(-inputDirectionV2, 1.0f);
    // Set even when the pull fails, because IsCanPullTargetBack tests this object and
    // DoPullCoroutine shakes it.
    rayHitObject = behind;
    if (!behind) return false;
    if (!IsCanPullTargetBack()) return false;
    // Both move one cell in the input direction. With the hero at (2,3), the object at (1,3) and
    // input right, the hero goes to (3,3) and the object to (2,3).
    moveToPosition = Position2D() + inputDirectionV2;
    pullToPosition = behind->transform().position().xy() + inputDirectionV2;
    return true;
  }
  // The glove never pulls while the hero stands on an object.
  HiddenWhileLooking hidden(under);
  rayHitObject = RayFromHero(-inputDirectionV2, 1.0f);
  return false;
}

// Expects rayHitObject to be the object behind the hero, since the sweeps below start from it.
bool Player::IsCanPullTargetBack() {
  isMonsterWillBeKillAfterPull = false;
  GameObject* next = RayFromHero(inputDirectionV2, 1.0f);
  // The hero steps forward as part of the pull, so the cell ahead must be empty or hold a chair.
  if (next && next->tag != TagStrings::Chair) return false;
  GameObject* target = rayHitObject;
  if (TagIn(target, {&TagStrings::Monster, &TagStrings::Chair, &TagStrings::BowArrow, &TagStrings::Arrow,
                     &TagStrings::Sword, &TagStrings::Shield})) {
    // These need no sweep: they end in the cell the hero leaves.
    return true;
  }
  if (TagIn(target, {&TagStrings::Pushable})) return !GetHitAccordingInputDirectionAndTargetHitOject();
  if (TagIn(target, {&TagStrings::LargeMonster})) {
    // The monster is dragged onto a trap and dies there, while any other obstacle refuses the
    // pull.
    const Hit beyond = GetHitAccordingInputDirectionAndTargetHitOject();
    if (!beyond) return true;
    if (beyond.gameObject->tag == TagStrings::Trap) {
      isMonsterWillBeKillAfterPull = true;
      return true;
    }
    return false;
  }
  return false;
}

// ---------------------------------------------------------------- shield

void Player::SetDashToPosition() { dashToPosition = Position2D() + inputDirectionV2 * (rayHitDistance - 0.5f); }

void Player::DoShieldAction() {
  GetRayHitObject(15.0f, inputDirectionV2);
  if (!rayHitObject) {  // an open edge of a level
    OnIdle();
    return;
  }
  // The ray ends at the face of the object, so the dash stops half a cell short of it: a hit at
  // 3.5 gives 3 cells, a hit at 0.5 gives none and leads straight to the push.
  SetDashToPosition();
  if (rayHitObject->tag == TagStrings::Goal) {
    PutAwayAndWalk();
    return;
  }
  if (IsPlayerPositionEqualToTarget(Vec3(dashToPosition))) {
    const bool can = SetPushToPositionAndReturnIfCanPush();
    // A refused push still plays its animation but is not counted. A dash is counted whatever
    // follows, because the hero has moved.
    if (can) History::CountAction(currentEquip, inputDirection);
    StartCoroutine(DoPushCoroutine(can, false));
    return;
  }
  History::CountAction(currentEquip, inputDirection);
  StartCoroutine(DoDashCoroutine());
}

// rayHitObject stays as DoShieldAction found it, so the object the dash was aimed at is the one
// pushed on arrival.
engine::Routine Player::DoDashCoroutine() {
  Motion::Handle move = Motion::MoveAtSpeed(gameObject(), dashToPosition, kDashSpeed);
  if (dustPS) dustPS->Play();
  AnimUtil::Play(animator, "Dash");
  RuleEvents::Play(RuleSound::Footsteps);
  co_await Motion::Wait(move);
  if (dustPS) dustPS->Stop();
  PlayIdleAnimatorDependsOnEquip();
  RuleEvents::Play(RuleSound::StopFootsteps);
  // Already counted as the dash: the push after it is not counted again.
  co_await DoPushCoroutine(SetPushToPositionAndReturnIfCanPush(), true);
}

engine::Routine Player::DoPushCoroutine(bool isRealPush, bool wasDashBefore) {
  // Must be cleared before the clip starts, or the event of an earlier clip would end the wait
  // below at once.
  isAnimationEventTriggered = false;
  AnimUtil::Play(animator, "Push", 0.0f);
  // Leaving the state also ends the wait, so a missing or interrupted clip cannot hold up the
  // turn.
  co_await engine::WaitUntil([this] { return isAnimationEventTriggered || !AnimUtil::IsInState(animator, "Push"); });
  RuleEvents::Play(RuleSound::Push);

  GameObject* target = rayHitObject;
  if (isRealPush && target) {
    Monster::SetFaceDirectionAction(target, -inputDirectionV2);
    co_await Motion::Wait(Motion::MoveTo(*target, pushToPosition, 0.15, Motion::Ease::OutSine));
    // On a kill this coroutine ends without calling OnRealActionFinished or OnIdle, unlike the
    // plain push below.
    if (isMonsterWillBeKillAfterPush) {
      Monster::BeKilled(target);
      co_return;
    }
    co_await engine::WaitForSeconds(0.1);
    OnRealActionFinished();
    OnIdle();
    co_return;
  }

  if (!target || target->tag == TagStrings::Wall) {
    co_await engine::WaitForSeconds(0.1);
  } else if (target->tag == TagStrings::Trap) {
    Trap::TriggerAction(target);
    co_await engine::WaitForSeconds(0.1);
  } else {
    // Keeps the object out of the queries while the shake moves it off its cell.
    target->layer = engine::Layers::Hidden;
    co_await Motion::Wait(Motion::ShakePosition(*target, 0.2, {0.2f, 0.2f, 0.0f}, 30, 50.0f, true));
    target->layer = engine::Layers::Default;
    co_await engine::WaitForSeconds(0.1);
  }
  // After a dash the action is real even if the push failed. Without one nothing has changed, so
  // only OnIdle follows.
  if (wasDashBefore) OnRealActionFinished();
  OnIdle();
}

// ---------------------------------------------------------------- glove

void Player::DoGloveAction() {
  const Vec2 d = inputDirectionV2;
  // In that level, while a large monster stands right of the hero, the glove accepts only Left.
  if (LevelContext::CurrentLevelName() == "41") {
    GetRayHitObject(1.0f, {1, 0});
    if (rayHitObject && rayHitObject->tag == TagStrings::LargeMonster && !(d == Vec2{-1, 0})) {
      OnIdle();
      return;
    }
  }

  // Each lookup overwrites rayHitObject, so the result of the level check above is gone from here
  // on.
  GetRayHitObject(15.0f, d);
  const bool goalFirst = rayHitObject && rayHitObject->tag == TagStrings::Goal;
  if (!goalFirst) {
    if (!CheckPullTargetIsStaticOrNull()) {
      const bool can = TryToSetPullAndMoveToPositionAndReturnIfCan();
      // As with the shield, a failed attempt is played but not counted.
      if (can) History::CountAction(currentEquip, inputDirection);
      StartCoroutine(DoPullCoroutine(can));
      return;
    }
    GetRayHitObject(1.0f, d);
    // An empty cell or one of these tags lets the hero walk on without the glove. Anything else
    // only turns him, and the glove stays in hand.
    if (rayHitObject && !TagIn(rayHitObject, {&TagStrings::Arrow, &TagStrings::BowArrow, &TagStrings::Chair,
                                              &TagStrings::Shield, &TagStrings::Stairs, &TagStrings::Sword,
                                              &TagStrings::Trap})) {
      SetFaceDirection(d);
      OnIdle();
      return;
    }
  }

  // Nothing to pull: put the glove away and walk.
  SetFaceDirection(d);
  // Amends the latest snapshot, so an undo that returns to it restores this facing.
  UpdateLastOneFaceDirectionRecord(d);
  // Must precede DoEmptyAction, which counts the walk under currentEquip.
  currentEquip = EquipType::Empty;
  RaiseEquipSwitched(EquipType::Empty);
  PlayIdleAnimatorDependsOnEquip();
  DoEmptyAction();
}

engine::Routine Player::DoPullCoroutine(bool isRealPull) {
  isAnimationEventTriggered = false;
  AnimUtil::Play(animator, "Pull", 0.0f);
  co_await engine::WaitUntil([this] { return isAnimationEventTriggered || !AnimUtil::IsInState(animator, "Pull"); });
  RuleEvents::Play(RuleSound::Pull);

  GameObject* target = rayHitObject;
  if (isRealPull && target) {
    Monster::SetFaceDirectionAction(target, inputDirectionV2);
    // One shared motion keeps hero and object a cell apart all the way; two motions in turn would
    // open a gap or make them overlap.
    co_await Motion::Wait(
        Motion::MoveBoth(*target, pullToPosition, gameObject(), moveToPosition, 0.2, Motion::Ease::OutSine));
    if (isMonsterWillBeKillAfterPull) {
      Monster::BeKilled(target);
      co_return;
    }
    OnRealActionFinished();
    OnIdle();
    co_return;
  }

  if (!target || target->tag == TagStrings::Wall) {
    co_await engine::WaitForSeconds(0.2);
  } else if (target->tag == TagStrings::Trap) {
    Trap::TriggerAction(target);
    co_await engine::WaitForSeconds(0.2);
  } else {
    target->layer = engine::Layers::Hidden;
    co_await Motion::Wait(Motion::ShakePosition(*target, 0.2, {0.2f, 0.2f, 0.0f}, 30, 50.0f, true));
    target->layer = engine::Layers::Default;
    co_await engine::WaitForSeconds(0.2);
  }
  // A failed pull moved nobody, so OnRealActionFinished is not called.
  OnIdle();
}
