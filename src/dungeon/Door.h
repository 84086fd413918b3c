#pragma once
// A door: closed (blocks, seen by queries) until the last monster dies, then open (hidden layer).
#include <cstddef>
#include <vector>

#include "dungeon/HistoryParticipant.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

class Door : public engine::Component, public HistoryParticipant {
 public:
  // Every door opens.
  static inline thread_local engine::Event<> TriggerDoorOpen;
  // One door has finished opening.
  static inline thread_local engine::Event<> DoorOpened;

  engine::SpriteRenderer* spriteRenderer = nullptr;  // the first child's
  engine::BoxCollider2D* collider2D = nullptr;
  std::vector<bool> unlockRecorder;
  bool isUnlocked = false;
  // True from TriggerDoorOpen until this door has raised DoorOpened.
  bool isOpening = false;

  void SetOpend(bool value);
  void OpenDoor();
  engine::Routine OpenDoorCoroutine();
  void RecordData();
  void UndoData();

  std::size_t SnapshotCount() const override { return unlockRecorder.size(); }
  bool MatchesLastSnapshot() const override { return !unlockRecorder.empty() && unlockRecorder.back() == isUnlocked; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken openToken_ = 0;
  engine::EventToken recordToken_ = 0;
  engine::EventToken undoToken_ = 0;
};
