#pragma once
// The action count and the action record of the level being played. The snapshots themselves live in
// the participants: each attaches to RecordData (push one snapshot) and UndoData (drop the newest and
// restore the one below), so every participant holds actionCounts + 1 snapshots between turns.
//
// The slots are static, so any object reaches the history without a reference:
//   HistoryManager::ActionTrigger(equip, direction);  HistoryManager::RecordData();
//   int n = HistoryManager::GetActionCounts();
// The first three are the rules' own events (dungeon/History.h), named here too.
#include <string>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "dungeon/History.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "play/QuerySlot.h"

class HistoryManager : public engine::Component {
 public:
  // Count one action; every participant pushes a snapshot (no handler of the history's own); the
  // history drops the newest action and every participant pops and restores.
  static inline thread_local engine::Event<EquipType, Direction>& ActionTrigger = History::ActionTrigger;
  static inline thread_local engine::Event<>& RecordData = History::RecordData;
  static inline thread_local engine::Event<>& UndoData = History::UndoData;
  // Start a new history (level build only).
  static inline thread_local engine::Event<> Reset;
  static inline thread_local QuerySlot<int> GetActionCounts;
  static inline thread_local QuerySlot<std::string> GetActionRecorder;
  // The in-game screen's action-count text follows this (the new count after every change).
  static inline thread_local engine::Event<int> OnActionCountsChanged;

  int actionCounts = 0;
  // Two characters per counted action, oldest first: equipment digit '1'..'5', direction 'U'/'D'/'L'/'R'.
  std::string actionRecorder;

  void OnActionTriggered(EquipType equip, Direction direction);
  // Callers guarantee actionCounts >= 1.
  void UndoHistoryRecord();
  void ResetHistory();
  int ReturnActionCounts() const { return actionCounts; }
  std::string ReturnActionRecorder() const { return actionRecorder; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PublishCount();

  engine::EventToken actionToken_ = 0;
  engine::EventToken undoToken_ = 0;
  engine::EventToken resetToken_ = 0;
  engine::EventToken countsToken_ = 0;
  engine::EventToken recorderToken_ = 0;
};
