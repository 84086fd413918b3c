// Taking equipment in hand (directly or by cycling), picking it up, and the equipment animations.
#include "core/TagStrings.h"
#include "dungeon/TutorialGate.h"
#include "dungeon/RuleEvents.h"
#include "dungeon/AnimUtil.h"
#include "dungeon/Arrow.h"
#include "dungeon/LevelContext.h"
#include "dungeon/Player.h"
#include "dungeon/Weapon.h"

using engine::GameObject;

namespace {

// currentEquipArrayInfo is indexed by the kind's number, so a value outside the enum has to be
// turned away before any lookup.
bool InRange(EquipType e) {
  const int v = static_cast<int>(e);
  return v >= 0 && v < kEquipTypeCount;
}

const char* SelectState(EquipType e) {
  switch (e) {
    case EquipType::Sword: return "Select Sword";
    case EquipType::Bow: return "Select Bow";
    case EquipType::Shield: return "Select Shield";
    case EquipType::Glove: return "Select Glove";
    default: return "Select Empty";
  }
}

const char* IdleState(EquipType e) {
  switch (e) {
    case EquipType::Sword: return "Sword Idle";
    case EquipType::Bow: return "Bow Idle";
    case EquipType::Shield: return "Shield Idle";
    case EquipType::Glove: return "Glove Idle";
    default: return "Empty Idle";
  }
}

}  // namespace

void Player::PlaySelectEquipAnimation() { AnimUtil::Play(animator, SelectState(currentEquip), 0.0f); }

void Player::PlayIdleAnimatorDependsOnEquip() { AnimUtil::Play(animator, IdleState(currentEquip)); }

bool Player::SwitchEquip(EquipType equip) {
  if (!InRange(equip) || equip == currentEquip) return false;
  // A replay takes the kind as given: no hint or carried check, no turn, sound or pop-up, and the
  // newest snapshot is left alone. The event still goes out, so subscribers follow the change.
  if (LevelContext::IsOnReplay()) {
    currentEquip = equip;
    PlaySelectEquipAnimation();
    OnEquipSwitched(equip);
    return true;
  }
  const int hintStep = TutorialGate::currentIndex;
  // At the first of these hint steps only the sword may be taken in hand; at the second nothing
  // may.
  if ((hintStep == TutorialGate::kNoDirectionStep && equip != EquipType::Sword) || hintStep == TutorialGate::kOnlyLeftStep) return false;
  // A carried bow keeps its slot in the array while the arrow is away, so the arrow needs its own
  // check.
  if (!currentEquipArrayInfo[static_cast<int>(equip)] || (equip == EquipType::Bow && !hasArrow)) return false;

  SetFaceDirection({0, -1});
  currentEquip = equip;
  PlaySelectEquipAnimation();
  RuleEvents::Play(RuleSound::SwitchItem);
  RuleEvents::ShowEquipPopUp(equip);
  OnEquipSwitched(equip);
  UpdateLastOneEquipRecord();
  // Comes after OnEquipSwitched because the hero's own subscriber to that event hides first-level
  // hints; the other way round, a hint shown here could be hidden at once.
  CheckIfShowLevel1_3Hinter();
  return true;
}

bool Player::SwitchEquip(bool toNext) {
  // The count includes the empty hand, so below 2 there is nothing to step to.
  if (currentEquipCounts < 2) return false;
  const int hintStep = TutorialGate::currentIndex;
  // At the first hint step cycling works only from empty hands, so whatever has been taken up
  // stays in hand.
  if ((hintStep == TutorialGate::kNoDirectionStep && currentEquip != EquipType::Empty) || hintStep == TutorialGate::kOnlyLeftStep) return false;

  const int current = static_cast<int>(currentEquip);
  int chosen = -1;
  // Starting at 1 and stopping before kEquipTypeCount tries every other kind once, nearest first,
  // and never the current one.
  for (int k = 1; k < kEquipTypeCount; ++k) {
    // Adding the count before the second remainder keeps the index from going negative: with five
    // kinds, one step back from 0 is -1, then 4.
    const int candidate = ((toNext ? current + k : current - k) % kEquipTypeCount + kEquipTypeCount) % kEquipTypeCount;
    if (!currentEquipArrayInfo[candidate]) continue;
    if (candidate == static_cast<int>(EquipType::Bow) && !hasArrow) continue;
    chosen = candidate;
    break;
  }
  if (chosen < 0) return false;

  const auto equip = static_cast<EquipType>(chosen);
  currentEquip = equip;
  PlaySelectEquipAnimation();
  SetFaceDirection({0, -1});
  RuleEvents::Play(RuleSound::SwitchItem);
  UpdateLastOneEquipRecord();
  RuleEvents::ShowEquipPopUp(equip);
  OnEquipSwitched(equip);
  CheckIfShowLevel1_3Hinter();
  return true;
}

void Player::RestoreEquipInHand(EquipType equip) {
  // OnEquipSwitched is not raised, so its subscribers do not hear of this change.
  currentEquip = equip;
  UpdateLastOneEquipRecord();
}

// The change overwrites the newest snapshot instead of adding one, so a switch takes no undo step
// of its own. Without a snapshot nothing happens.
void Player::UpdateLastOneEquipRecord() {
  if (!playerData.empty()) playerData.back().equip = currentEquip;
}

void Player::UpdateEquipInfo() {
  // The order has to match the values of EquipType, which index this array. The first slot is the
  // empty hand and is always usable.
  currentEquipArrayInfo = {true, hasSword, hasBow, hasShield, hasGlove};
  currentEquipCounts = 0;
  // The empty hand counts too: sword and bow give 3.
  for (bool held : currentEquipArrayInfo) currentEquipCounts += held ? 1 : 0;
}

// Picks up what the last ray query left in rayHitObject, so that query has to come first. With no
// object the turn is still closed by the last two notifications.
void Player::GoGetWeapon() {
  GameObject* item = rayHitObject;
  if (!item) {
    OnRealActionFinished();
    OnIdle();
    return;
  }
  EquipType kind = EquipType::Empty;
  // This refers to the item's own string. Its last use is choosing the pickup call below, before
  // that call can change the item.
  const std::string& tag = item->tag;
  if (tag == TagStrings::Sword) {
    currentEquipArrayInfo[static_cast<int>(EquipType::Sword)] = true;
    hasSword = true;
    kind = EquipType::Sword;
  } else if (tag == TagStrings::BowArrow) {
    currentEquipArrayInfo[static_cast<int>(EquipType::Bow)] = true;
    hasBow = true;
    hasArrow = true;
    kind = EquipType::Bow;
  } else if (tag == TagStrings::Arrow) {
    // The arrow sets no slot in the array: it makes a carried bow usable again and is reported as
    // the bow.
    hasArrow = true;
    kind = EquipType::Bow;
  } else if (tag == TagStrings::Shield) {
    currentEquipArrayInfo[static_cast<int>(EquipType::Shield)] = true;
    hasShield = true;
    kind = EquipType::Shield;
  } else if (tag == TagStrings::Glove) {
    currentEquipArrayInfo[static_cast<int>(EquipType::Glove)] = true;
    hasGlove = true;
    kind = EquipType::Glove;
  }
  ++currentEquipCounts;
  RuleEvents::Play(RuleSound::GetItem);
  if (tag == TagStrings::Arrow) {
    Arrow::OnPickedUp(item);
  } else {
    Weapon::OnPickedUp(item);
  }
  OnEquipGet(kind);
  OnRealActionFinished();
  OnIdle();
}

void Player::CheckIfShowLevel1_3Hinter() {
  if (!LevelContext::IsFirstLevel() || currentEquip != EquipType::Sword) return;
  GameObject* left = RayFromHero({-1, 0}, 1.0f);
  // Only the small monster's tag counts, and only within one unit to the left; a large monster
  // brings up no hint.
  if (left && left->tag == TagStrings::Monster) TutorialGate::ShowAction(2);
}

// Runs on each OnEquipSwitched through the subscription made in OnEnable, whatever the kind.
void Player::TryToHideLevel1Hinter(EquipType /*equip*/) {
  if (!LevelContext::IsFirstLevel()) return;
  TutorialGate::HideUnlessDoorHint();
}
