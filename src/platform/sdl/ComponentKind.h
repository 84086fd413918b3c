#pragma once
// Tells whether a component is a T from its dynamic type, asking dynamic_cast once per type: the drawers
// look at every component of every object each frame, and a failed dynamic_cast compares type names
// letter by letter.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/Component.h"

namespace sdl {

template <class T>
class ComponentKind {
 public:
  ComponentKind() { known_.reserve(128); }
  const T* Cast(const engine::Component* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    // A few slots in front of the table: a frame meets the same handful of types over and over.
    Slot& slot = slots_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
    if (slot.type == type) return slot.is ? static_cast<const T*>(c) : nullptr;
    bool is = false;
    if (auto it = known_.find(type); it != known_.end()) {
      is = it->second;
    } else {
      is = dynamic_cast<const T*>(c) != nullptr;
      known_.emplace(type, is);  // a new type: rare, never in a steady frame
    }
    slot = {type, is};
    return is ? static_cast<const T*>(c) : nullptr;
  }

 private:
  static constexpr std::size_t kSlots = 16;
  struct Slot {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  Slot slots_[kSlots];
  std::unordered_map<const std::type_info*, bool> known_;
};

}  // namespace sdl
