#pragma once
// The undo record of a block ("Pushable") or a chair: its position at each snapshot.
#include <cstddef>
#include <vector>

#include "dungeon/HistoryParticipant.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

class MovableObject : public engine::Component, public HistoryParticipant {
 public:
  std::vector<engine::Vec2> positionRecorder;

  void RecordData();
  void UndoData();

  std::size_t SnapshotCount() const override { return positionRecorder.size(); }
  bool MatchesLastSnapshot() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken recordToken_ = 0;
  engine::EventToken undoToken_ = 0;
};
