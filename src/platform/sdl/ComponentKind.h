#pragma once
// Tells whether a component is a T from its dynamic type, asking dynamic_cast once per type: the drawers
// look at every component of every object each frame, and a failed dynamic_cast compares type names
// letter by letter.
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
    if (auto it = known_.find(type); it != known_.end()) return it->second ? static_cast<const T*>(c) : nullptr;
    const T* cast = dynamic_cast<const T*>(c);
    known_.emplace(type, cast != nullptr);  // a new type: rare, never in a steady frame
    return cast;
  }

 private:
  std::unordered_map<const std::type_info*, bool> known_;
};

}  // namespace sdl
