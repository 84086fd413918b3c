/*
 * Shows an arrow when it is shot, hides it when it is picked up, and keeps snapshots of its place,
 * facing and ground state for undo. Both events carry a target object, and an arrow answers only
 * to its own. History drives RecordData and UndoData, which share the arrowData stack.
 */
#include "dungeon/RuleEvents.h"
#include "dungeon/Arrow.h"

#include "dungeon/AnimUtil.h"
#include "dungeon/History.h"
#include "dungeon/Motion.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

void Arrow::Awake() {
  collider = gameObject().GetComponent<engine::BoxCollider2D>();
  const auto& children = gameObject().transform().children();
  // Sprite and animator are taken from the first child only; without one both stay unset, and
  // later code checks for that.
  if (!children.empty()) {
    spriteRenderer = children.front()->GetComponent<engine::SpriteRenderer>();
    animator = children.front()->GetComponent<engine::Animator>();
  }
}

void Arrow::OnEnable() {
  showToken_ = OnArrowShootTriggered.Subscribe([this](engine::GameObject* go) { ShowSelf(go); });
  hideToken_ = OnPickedUp.Subscribe([this](engine::GameObject* go) { HideSelf(go); });
  History::ReserveSnapshots(arrowData);
  recordToken_ = History::SubscribeRecord([this] { RecordData(); });
  undoToken_ = History::SubscribeUndo([this] { UndoData(); });
}

void Arrow::OnDisable() {
  // The handlers capture this, so all four subscriptions end with the enabled state.
  OnArrowShootTriggered.Unsubscribe(showToken_);
  OnPickedUp.Unsubscribe(hideToken_);
  History::UnsubscribeRecord(recordToken_);
  History::UnsubscribeUndo(undoToken_);
}

// In the quiver until the first shot.
void Arrow::Start() { SetExist(false); }

void Arrow::SetExist(bool value) {
  // Flag, layer and visibility change together here. The object itself stays active, because
  // deactivating it would end the subscription that shows it again.
  isOnTheGround = value;
  gameObject().layer = value ? engine::Layers::Default : engine::Layers::Hidden;
  if (spriteRenderer) spriteRenderer->visible = value;
}

void Arrow::ShowSelf(engine::GameObject* target) {
  if (target == &gameObject()) SetExist(true);
}

void Arrow::HideSelf(engine::GameObject* target) {
  if (target != &gameObject()) return;
  SetExist(false);
  RuleEvents::ArrowTurned(engine::Vec3(direction));
}

void Arrow::UpdateDirectionFromAnimator() { direction = AnimUtil::Face(animator, direction); }

void Arrow::SetAnimatorFaceDirection(engine::Vec2 v) { AnimUtil::SetFace(animator, v); }

void Arrow::RecordData() {
  // The animator holds the current facing, so it is read before the snapshot is taken; without an
  // animator the stored direction stays.
  UpdateDirectionFromAnimator();
  arrowData.push_back(ArrowData{transform().position().xy(), direction, isOnTheGround});
}

void Arrow::UndoData() {
  if (arrowData.empty()) return;
  // The newest snapshot is dropped and the one before it restored. With A and B, the first undo
  // removes B and restores A; further undos keep A, so the stack never runs empty.
  if (arrowData.size() > 1) arrowData.pop_back();
  const ArrowData r = arrowData.back();
  SetExist(r.isOnTheGround);
  // The distance is squared: a shift of one cell gives 1 and slides over 0.1 seconds, while
  // anything below about 0.95 is left in place.
  if ((r.position - transform().position().xy()).SqrMagnitude() > 0.9f) {
    Motion::MoveTo(gameObject(), r.position, 0.1, Motion::Ease::Linear);
  }
  SetAnimatorFaceDirection(r.direction);
}

bool Arrow::MatchesLastSnapshot() const {
  if (arrowData.empty()) return false;
  const ArrowData& r = arrowData.back();
  // Squared again, so positions within 0.01 count as equal. Facing is not compared: an arrow that
  // only turned still matches.
  return (transform().position().xy() - r.position).SqrMagnitude() < 1e-4f && r.isOnTheGround == isOnTheGround;
}
