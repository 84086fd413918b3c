#pragma once
// Pointer hover over an equipment slot, announced with the slot's object; the bar highlights that slot.
#include "platform/engine/Event.h"

namespace engine {
class GameObject;
}

struct EquipMouseEventTrigger {
  static inline thread_local engine::Event<engine::GameObject*> EnterAction;
  static inline thread_local engine::Event<engine::GameObject*> ExitAction;
};
