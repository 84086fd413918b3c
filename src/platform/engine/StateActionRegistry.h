#pragma once
// State action classes by the name the data files use ("class": "InGameStateAction").
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/StateAction.h"

namespace engine {

class StateActionRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateAction>()>;

  template <class T>
  void Register(std::string className) {
    static_assert(std::is_base_of_v<StateAction, T>);
    Register(std::move(className), [] { return std::make_unique<T>(); });
  }
  // A later registration of the same name replaces the earlier one.
  void Register(std::string className, Factory factory) { factories_[std::move(className)] = std::move(factory); }

  bool Has(std::string_view className) const { return factories_.find(className) != factories_.end(); }
  // Null for an unknown name.
  std::unique_ptr<StateAction> Create(std::string_view className) const {
    auto it = factories_.find(className);
    return it == factories_.end() ? nullptr : it->second();
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
