/*
 * Passes subscriptions and counted actions on to HistoryManager, so that callers need not include
 * it themselves. The token from a subscribe call must go to the unsubscribe of the same event,
 * record or undo.
 */
#include "dungeon/History.h"

#include "play/HistoryManager.h"

namespace History {

engine::EventToken SubscribeRecord(std::function<void()> handler) {
  return HistoryManager::RecordData.Subscribe(std::move(handler));
}
engine::EventToken SubscribeUndo(std::function<void()> handler) {
  return HistoryManager::UndoData.Subscribe(std::move(handler));
}
void UnsubscribeRecord(engine::EventToken token) { HistoryManager::RecordData.Unsubscribe(token); }
void UnsubscribeUndo(engine::EventToken token) { HistoryManager::UndoData.Unsubscribe(token); }
void CountAction(EquipType equip, Direction direction) { HistoryManager::ActionTrigger(equip, direction); }

}  // namespace History
