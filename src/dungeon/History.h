#pragma once
// The dungeon's side of the history callbacks: every participant subscribes a snapshot handler and an
// undo handler, and the hero counts its actions.
#include <functional>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "platform/engine/Event.h"

namespace History {

engine::EventToken SubscribeRecord(std::function<void()> handler);
engine::EventToken SubscribeUndo(std::function<void()> handler);
void UnsubscribeRecord(engine::EventToken token);
void UnsubscribeUndo(engine::EventToken token);
void CountAction(EquipType equip, Direction direction);

}  // namespace History
