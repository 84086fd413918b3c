/*
 * Keeps a pickup's place and presence in step with the level's undo history. Each record pushes a
 * snapshot; an undo drops the newest and applies the one below it. A taken pickup is only hidden,
 * through its layer and sprite, so it stays subscribed and an undo can bring it back.
 */
#include "dungeon/Weapon.h"

#include "dungeon/AnimUtil.h"
#include "dungeon/History.h"
#include "dungeon/Motion.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"

void Weapon::Awake() {
  collider = gameObject().GetComponent<engine::BoxCollider2D>();
  const auto& children = gameObject().transform().children();
  if (!children.empty()) spriteRenderer = children.front()->GetComponent<engine::SpriteRenderer>();
}

void Weapon::OnEnable() {
  pickToken_ = OnPickedUp.Subscribe([this](engine::GameObject* go) { HideSelf(go); });
  History::ReserveSnapshots(weaponData);
  recordToken_ = History::SubscribeRecord([this] { RecordData(); });
  undoToken_ = History::SubscribeUndo([this] { UndoData(); });
}

void Weapon::OnDisable() {
  OnPickedUp.Unsubscribe(pickToken_);
  History::UnsubscribeRecord(recordToken_);
  History::UnsubscribeUndo(undoToken_);
}

void Weapon::Start() {
  // Pickups glow out of step.
  AnimUtil::Play(gameObject().GetComponentInChildren<engine::Animator>(), "Fire", random().Range(0.0f, 1.0f));
}

void Weapon::SetExist(bool value) {
  isOnTheGround = value;
  gameObject().layer = value ? engine::Layers::Default : engine::Layers::Hidden;
  if (spriteRenderer) spriteRenderer->visible = value;
}

void Weapon::HideSelf(engine::GameObject* target) {
  // The event reaches every subscribed pickup, so each one answers only for its own object.
  if (target == &gameObject()) SetExist(false);
}

void Weapon::RecordData() { weaponData.push_back(WeaponData{transform().position().xy(), isOnTheGround}); }

void Weapon::UndoData() {
  if (weaponData.empty()) return;
  // The oldest snapshot is never dropped. With A and B stored, an undo drops B and applies A; the
  // next undo applies A again.
  if (weaponData.size() > 1) weaponData.pop_back();
  const WeaponData r = weaponData.back();
  SetExist(r.isOnTheGround);
  // The limit is on the squared distance: 1 unit off (1 > 0.9) slides back, 0.9 units off (0.81)
  // stays put.
  if ((r.position - transform().position().xy()).SqrMagnitude() > 0.9f) {
    Motion::MoveTo(gameObject(), r.position, 0.1, Motion::Ease::Linear);
  }
}

bool Weapon::MatchesLastSnapshot() const {
  if (weaponData.empty()) return false;
  const WeaponData& r = weaponData.back();
  // Squared as well, so positions less than 0.01 apart count as equal.
  return (transform().position().xy() - r.position).SqrMagnitude() < 1e-4f && r.isOnTheGround == isOnTheGround;
}
