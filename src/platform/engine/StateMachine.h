#pragma once
// PLACEHOLDER: replaced by the state machine module.
namespace engine {
class StateMachine {
 public:
  void Update() {}
};
}  // namespace engine
