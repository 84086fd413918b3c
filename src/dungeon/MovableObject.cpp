/*
 * Keeps one object's positions as a stack with the newest at the back. The record event pushes the
 * current position; the undo event drops the newest and moves the object to the one before.
 */
#include "dungeon/MovableObject.h"

#include "dungeon/History.h"
#include "dungeon/Motion.h"
#include "platform/engine/GameObject.h"

void MovableObject::OnEnable() {
  History::ReserveSnapshots(positionRecorder);
  recordToken_ = History::SubscribeRecord([this] { RecordData(); });
  undoToken_ = History::SubscribeUndo([this] { UndoData(); });
}

void MovableObject::OnDisable() {
  History::UnsubscribeRecord(recordToken_);
  History::UnsubscribeUndo(undoToken_);
}

void MovableObject::RecordData() { positionRecorder.push_back(transform().position().xy()); }

void MovableObject::UndoData() {
  if (positionRecorder.empty()) return;
  // The first snapshot stays, so further undos keep leading to the starting position.
  if (positionRecorder.size() > 1) positionRecorder.pop_back();
  const engine::Vec2 p = positionRecorder.back();
  // The distance is squared: one unit off gives 1 and starts a move, 0.9 units give 0.81 and do
  // not.
  if ((p - transform().position().xy()).SqrMagnitude() > 0.9f) Motion::MoveTo(gameObject(), p, 0.1, Motion::Ease::Linear);
}

bool MovableObject::MatchesLastSnapshot() const {
  return !positionRecorder.empty() && (transform().position().xy() - positionRecorder.back()).SqrMagnitude() < 1e-4f;
}
