#pragma once
// The history's events belong to the rules: every participant subscribes a snapshot handler and an
// undo handler, and the hero counts its actions. The history manager (play) keeps the count and the
// record by subscribing to the same events.
#include <cstddef>
#include <functional>
#include <utility>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "platform/engine/Event.h"

namespace History {

// Count one action (the hero, as an action that changes the world begins).
inline thread_local engine::Event<EquipType, Direction> ActionTrigger;
// Every participant pushes a snapshot of itself.
inline thread_local engine::Event<> RecordData;
// The newest action is dropped; every participant pops and restores.
inline thread_local engine::Event<> UndoData;

// Each participant reserves room for this many actions' snapshots as it joins, so an attempt of up to
// that many actions never grows a record while it is played.
inline constexpr std::size_t kReservedActions = 1024;
template <class Snapshots>
void ReserveSnapshots(Snapshots& snapshots) {
  snapshots.reserve(kReservedActions + 1);
}

inline engine::EventToken SubscribeRecord(std::function<void()> handler) { return RecordData.Subscribe(std::move(handler)); }
inline engine::EventToken SubscribeUndo(std::function<void()> handler) { return UndoData.Subscribe(std::move(handler)); }
inline void UnsubscribeRecord(engine::EventToken token) { RecordData.Unsubscribe(token); }
inline void UnsubscribeUndo(engine::EventToken token) { UndoData.Unsubscribe(token); }
inline void CountAction(EquipType equip, Direction direction) { ActionTrigger.Invoke(equip, direction); }

}  // namespace History
