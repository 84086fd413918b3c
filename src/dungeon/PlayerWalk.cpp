// The bare-handed walk and everything at its end: stop, pickup, trap, stairs, goal, the final ending.
#include <array>

#include "core/TagStrings.h"
#include "dungeon/TutorialGate.h"
#include "dungeon/RuleEvents.h"
#include "dungeon/AnimUtil.h"
#include "dungeon/History.h"
#include "dungeon/LevelContext.h"
#include "dungeon/Motion.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/Player.h"
#include "dungeon/Portal.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kWalkSpeed = 8.0f;

// The walk halts in the cell before these. Every other tag, such as a trap, stairs or a pickup, is
// walked onto.
bool IsStopBeforeTag(const std::string& tag) {
  return tag == TagStrings::LargeMonster || tag == TagStrings::Monster || tag == TagStrings::Wall ||
         tag == TagStrings::Pushable || tag == TagStrings::Door;
}

bool IsPickupTag(const std::string& tag) {
  return tag == TagStrings::Sword || tag == TagStrings::BowArrow || tag == TagStrings::Arrow ||
         tag == TagStrings::Shield || tag == TagStrings::Glove;
}

// The three steps after the goal cell, by exit direction.
std::array<Vec2, 3> ExitSteps(ExitDirection exit) {
  // The third step reverses the first, so the hero ends one cell from the goal in the second
  // direction: UpLeft goes (0,1), (-1,0), (0,-1), which adds up to (-1,0).
  const Vec2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
  switch (exit) {
    case ExitDirection::UpLeft: return {up, left, down};
    case ExitDirection::UpRight: return {up, right, down};
    case ExitDirection::DownLeft: return {down, left, up};
    case ExitDirection::DownRight: return {down, right, up};
    case ExitDirection::LeftUp: return {left, up, right};
    case ExitDirection::LeftDown: return {left, down, right};
    case ExitDirection::RightUp: return {right, up, left};
    case ExitDirection::RightDown: return {right, down, left};
    default: return {Vec2{}, Vec2{}, Vec2{}};
  }
}

}  // namespace

// Relies on the lookup made just before by DoEmptyAction: rayHitObject and rayHitDistance must
// belong to the current direction.
void Player::SetMoveToPosition() {
  if (!rayHitObject) {  // an open edge of a level: stay
    moveToPosition = Position2D();
    return;
  }
  // The hit is on the near face, half a cell before the object's centre. At 2.5 a wall gives 2
  // cells, next to it, and a trap gives 3, on top of it.
  const float s = IsStopBeforeTag(rayHitObject->tag) ? -0.5f : 0.5f;
  moveToPosition = Position2D() + inputDirectionV2 * (rayHitDistance + s);
}

void Player::DoEmptyAction() {
  GetRayHitObject(15.0f, inputDirectionV2);
  SetMoveToPosition();
  // Covers a blocked neighbour (0.5 - 0.5 = 0) and an open edge alike; neither is counted as an
  // action.
  if (IsPlayerPositionEqualToTarget(Vec3(moveToPosition))) {
    OnIdle();
    return;
  }
  History::CountAction(currentEquip, inputDirection);
  // rayHitObject needs no null test here: without a hit the target is the hero's own position, and
  // the check above has already returned.
  if (LevelContext::CurrentLevelType() == LevelType::Final && rayHitObject->tag == TagStrings::Goal) {
    StartCoroutine(DoLastMoveCoroutine());
    return;
  }
  if (LevelContext::IsFirstLevel()) TutorialGate::HideUnlessDoorHint();
  StartCoroutine(DoMoveCoroutine());
}

engine::Routine Player::DoMoveCoroutine() {
  // Copied before the walk, so the ending is chosen by what the walk was aimed at, whatever
  // happens to that object on the way. Without a hit the empty tag falls through to the plain
  // stop.
  const std::string tag = rayHitObject ? rayHitObject->tag : std::string();
  if (dustPS) dustPS->Play();
  AnimUtil::Play(animator, "Move");
  RuleEvents::Play(RuleSound::Footsteps);

  if (tag == TagStrings::Goal && LevelContext::CurrentExitDirection() != ExitDirection::None) {
    // The fade at the goal starts only once the hero has also walked the exit steps.
    co_await ExitMoveCoroutine();
    if (dustPS) dustPS->Stop();
    PlayIdleAnimatorDependsOnEquip();
    RuleEvents::Play(RuleSound::StopFootsteps);
    co_await engine::WaitForFixedUpdate{};
    co_await GoGoalCoroutine();
    co_return;
  }

  co_await Motion::Wait(Motion::MoveAtSpeed(gameObject(), moveToPosition, kWalkSpeed));
  if (dustPS) dustPS->Stop();
  PlayIdleAnimatorDependsOnEquip();
  RuleEvents::Play(RuleSound::StopFootsteps);
  // Contacts at the arrival cell (a trap's flare) happen before the end-of-walk effects.
  co_await engine::WaitForFixedUpdate{};

  if (tag == TagStrings::Stairs) {
    co_await GoTransferCoroutine();
  } else if (IsPickupTag(tag)) {
    // Not awaited and not followed by OnRealActionFinished or OnIdle here, unlike the plain stop.
    GoGetWeapon();
  } else if (tag == TagStrings::Trap) {
    co_await GoTrapCoroutine();
  } else if (tag == TagStrings::Goal) {
    co_await GoGoalCoroutine();
  } else {
    // Shows the hint only when the walk ended with a monster directly to the left and the sword
    // already owned.
    if (LevelContext::IsFirstLevel() && hasSword) {
      GameObject* left = RayFromHero({-1, 0}, 1.0f);
      if (left && left->tag == TagStrings::Monster) TutorialGate::ShowAction(1);
    }
    OnRealActionFinished();
    OnIdle();
  }
}

engine::Routine Player::ExitMoveCoroutine() {
  co_await Motion::Wait(Motion::MoveAtSpeed(gameObject(), moveToPosition, kWalkSpeed));
  Vec2 target = moveToPosition;
  for (const Vec2 step : ExitSteps(LevelContext::CurrentExitDirection())) {
    SetFaceDirection(step);
    // Steps add up from the goal cell, not from the hero's measured position. From (5,5), UpRight
    // visits (5,6), (6,6) and (6,5), and the hero turns before each leg.
    target += step;
    co_await Motion::Wait(Motion::MoveAtSpeed(gameObject(), target, kWalkSpeed));
  }
}

engine::Routine Player::GoGoalCoroutine() {
  if (spriteRenderer) {
    Motion::Handle fade = Motion::FadeSprite(*spriteRenderer, 0.0f, 0.5);
    RuleEvents::Play(RuleSound::Goal);
    co_await Motion::Wait(fade);
    // The fade leaves the sprite transparent. Full colour is restored while hiding it through
    // visible, because UndoData only switches visible back on and would otherwise reveal an
    // invisible hero.
    spriteRenderer->color = engine::Color::White();
    spriteRenderer->visible = false;
  } else {
    RuleEvents::Play(RuleSound::Goal);
  }
  co_await engine::WaitForSeconds(0.4);
  // OnGoal comes before the action is finished, and there is no OnIdle, since the hero is gone
  // from the room.
  OnGoal();
  OnRealActionFinished();
}

// Unlike the ordinary goal, the hero is not faded or hidden: he turns to face down, pauses, and
// plays the victory clip for two seconds before OnGoal.
engine::Routine Player::DoLastMoveCoroutine() {
  if (dustPS) dustPS->Play();
  AnimUtil::Play(animator, "Move");
  co_await Motion::Wait(Motion::MoveAtSpeed(gameObject(), moveToPosition, kWalkSpeed));
  if (dustPS) dustPS->Stop();
  PlayIdleAnimatorDependsOnEquip();
  SetFaceDirection({0, -1});
  co_await engine::WaitForSeconds(0.5);
  RuleEvents::Play(RuleSound::Victory);
  AnimUtil::Play(animator, "Victory");
  co_await engine::WaitForSeconds(2.0);
  OnGoal();
  OnRealActionFinished();
}

engine::Routine Player::GoTrapCoroutine() {
  RuleEvents::Play(RuleSound::Hurt);
  LevelContext::ShakeMainCamera();
  // Stays hidden after the death, so queries no longer find the hero; UndoData brings back both
  // the layer and the sprite.
  gameObject().layer = engine::Layers::Hidden;
  co_await Motion::Wait(Motion::ShakePosition(gameObject(), 0.2, {0.2f, 0.2f, 0.0f}, 30, 50.0f, true));
  RuleEvents::Play(RuleSound::Death);
  if (ParticleEffect* die = LevelContext::DieParticle()) {
    // The effect belongs to the level, not to the hero, so it is moved to his cell and given his
    // scale before it plays.
    die->transform().SetPosition(transform().position());
    die->transform().localScale = transform().localScale;
    die->Play();
  }
  if (spriteRenderer) spriteRenderer->visible = false;
  co_await engine::WaitForSeconds(0.5);
  // Reported only after the death effect has had its half second. As at the goal, no OnIdle
  // follows.
  OnTrap();
  OnRealActionFinished();
}

engine::Routine Player::GoTransferCoroutine() {
  GameObject* target = GetClosestGameObjectWithTag(TagStrings::Stairs);
  Portal* portal = target ? target->GetComponent<Portal>() : nullptr;
  // With no stairs found the hero's own position is used, so he fades out and in on the spot and
  // the turn still ends.
  const Vec3 targetPosition = target ? target->transform().position() : transform().position();
  RuleEvents::Play(RuleSound::Transfer);
  if (spriteRenderer) co_await Motion::Wait(Motion::FadeSprite(*spriteRenderer, 0.0f, 0.25));
  // Done between the two fades, while the hero cannot be seen. His own z is kept; only x and y
  // come from the stairs.
  transform().SetPosition({targetPosition.x, targetPosition.y, transform().position().z});
  if (portal) portal->PlayExitParticle();
  if (spriteRenderer) co_await Motion::Wait(Motion::FadeSprite(*spriteRenderer, 1.0f, 0.25));
  OnRealActionFinished();
  OnIdle();
}
