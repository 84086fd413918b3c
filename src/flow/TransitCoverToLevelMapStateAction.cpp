/*
 * Shows the level map, then either hands the move to the registered camera callback or counts
 * moveDuration down and finishes by itself.
 */
#include "flow/TransitCoverToLevelMapStateAction.h"

#include "levelmap/LevelMapManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

void TransitCoverToLevelMapStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  moveDuration = FloatField("moveDuration", moveDuration);
}

void TransitCoverToLevelMapStateAction::OnEnter() {
  if (LevelMapManager* map = engine() ? LevelMapManager::Instance(&engine()->scene()) : LevelMapManager::Instance()) map->ShowLevelMap();
  // With a callback set the countdown stays off, so OnUpdate cannot finish ahead of the camera.
  waiting_ = !MoveFromCoverToLevelMapAction;
  remaining_ = moveDuration;
  if (MoveFromCoverToLevelMapAction) MoveFromCoverToLevelMapAction();
}

void TransitCoverToLevelMapStateAction::OnUpdate() {
  if (!waiting_ || !engine()) return;
  remaining_ -= static_cast<float>(engine()->clock().DeltaTime());
  // With a duration of 1 and steps of 0.25 the fourth update finishes; in instant mode the first
  // does.
  if (remaining_ <= 0.0f || engine()->clock().InstantMode()) {
    waiting_ = false;
    Finish();
  }
}
