// The hero's undo snapshot, its amendments between actions, and the rewind that ends every undo.
#include "core/TagStrings.h"
#include "dungeon/RuleEvents.h"
#include "dungeon/Motion.h"
#include "dungeon/Player.h"
#include "dungeon/Trap.h"
#include "platform/engine/SpriteRenderer.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

void Player::RecordData() {
  playerData.push_back(PlayerData{currentEquip, Position2D(), inputDirectionV2, hasSword, hasBow, hasArrow, hasShield,
                                  hasGlove});
}

void Player::UpdateLastOneFaceDirectionRecord(Vec2 direction) {
  if (!playerData.empty()) playerData.back().direction = direction;
}

void Player::UndoData() {
  if (playerData.empty()) {
    // Nothing recorded: still end the undo so the turn driver does not wait forever.
    StartCoroutine(DoRewindCoroutine());
    return;
  }
  if (playerData.size() > 1) playerData.pop_back();
  const PlayerData r = playerData.back();

  // After a death on a trap or the goal the hero was hidden.
  if (spriteRenderer && !spriteRenderer->visible) {
    spriteRenderer->visible = true;
    gameObject().layer = engine::Layers::Default;
  }
  if (gameObject().layer != engine::Layers::Default) gameObject().layer = engine::Layers::Default;

  SetFaceDirection(r.direction);
  rewindToPosition = r.position;

  currentEquip = r.equip;
  hasSword = r.hasSword;
  hasBow = r.hasBow;
  hasArrow = r.hasArrow;
  hasShield = r.hasShield;
  hasGlove = r.hasGlove;
  UpdateEquipInfo();
  PlayIdleAnimatorDependsOnEquip();

  RuleEvents::EquipmentRestored(currentEquip, hasSword, hasBow, hasArrow, hasShield, hasGlove);
  RuleEvents::HideEquipPopUp();
  StartCoroutine(DoRewindCoroutine());
}

engine::Routine Player::DoRewindCoroutine() {
  isOnRewind = true;
  if (Trap::EnableTriggerAction.HasListeners()) Trap::EnableTriggerAction(false);
  RuleEvents::Play(RuleSound::Undo);

  if (IsPlayerPositionEqualToTarget(Vec3(rewindToPosition))) {
    co_await engine::WaitForSeconds(0.1);
  } else {
    // The undo of a stairs transfer jumps back to the stairs the hero entered by, then slides.
    GameObject* under = RayFromHero(Vec2{1, 1}.Normalized(), 0.1f);
    if (under && under->tag == TagStrings::Stairs) {
      if (GameObject* other = GetClosestGameObjectWithTag(TagStrings::Stairs)) {
        const Vec3 p = other->transform().position();
        transform().SetPosition({p.x, p.y, transform().position().z});
      }
    }
    co_await Motion::Wait(Motion::MoveTo(gameObject(), rewindToPosition, 0.1, Motion::Ease::Linear));
  }
  co_await engine::NextFrame{};

  isOnRewind = false;
  if (Trap::EnableTriggerAction.HasListeners()) Trap::EnableTriggerAction(true);
  OnUndoFinished();
}

bool Player::MatchesLastSnapshot() const {
  if (playerData.empty()) return false;
  const PlayerData& r = playerData.back();
  return (Position2D() - r.position).SqrMagnitude() < 1e-4f && r.equip == currentEquip && r.hasSword == hasSword &&
         r.hasBow == hasBow && r.hasArrow == hasArrow && r.hasShield == hasShield && r.hasGlove == hasGlove;
}
