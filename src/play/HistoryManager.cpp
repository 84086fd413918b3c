/*
 * Keeps the action count and the text record in step by listening to the static events while
 * enabled, and answers queries for both. Each change to the count is published to its listeners.
 */
#include "play/HistoryManager.h"

void HistoryManager::OnEnable() {
  actionRecorder.reserve(2 * History::kReservedActions);
  actionToken_ = ActionTrigger.Subscribe([this](EquipType e, Direction d) { OnActionTriggered(e, d); });
  undoToken_ = UndoData.Subscribe([this] { UndoHistoryRecord(); });
  resetToken_ = Reset.Subscribe([this] { ResetHistory(); });
  countsToken_ = GetActionCounts.Subscribe([this] { return ReturnActionCounts(); });
  recorderToken_ = GetActionRecorder.Subscribe([this] { return ReturnActionRecorder(); });
}

void HistoryManager::OnDisable() {
  ActionTrigger.Unsubscribe(actionToken_);
  UndoData.Unsubscribe(undoToken_);
  Reset.Unsubscribe(resetToken_);
  GetActionCounts.Unsubscribe(countsToken_);
  GetActionRecorder.Unsubscribe(recorderToken_);
}

void HistoryManager::OnActionTriggered(EquipType equip, Direction direction) {
  ++actionCounts;
  // An out-of-range half appends nothing, so the record may then be shorter than twice the count.
  if (char digit = EquipDigit(equip)) actionRecorder.push_back(digit);
  if (char letter = DirectionLetter(direction)) actionRecorder.push_back(letter);
  PublishCount();
}

void HistoryManager::UndoHistoryRecord() {
  // Two characters per action: undoing the third keeps 2 * 3 - 2 = 4, the first two actions.
  // Computing the length from the count, before it is lowered, also suits a record that is shorter
  // than usual, where cutting two characters could take too many.
  const std::size_t keep = actionCounts >= 1 ? static_cast<std::size_t>(2 * actionCounts - 2) : 0;
  if (actionRecorder.size() > keep) actionRecorder.erase(keep);
  --actionCounts;
  PublishCount();
}

void HistoryManager::ResetHistory() {
  actionCounts = 0;
  actionRecorder.clear();
  PublishCount();
}

void HistoryManager::PublishCount() { OnActionCountsChanged.Invoke(actionCounts); }
