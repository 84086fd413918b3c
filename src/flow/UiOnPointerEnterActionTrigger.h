#pragma once
// Generic: while its state is active, the pointer entering a button of a view (data "view" and
// "object") raises Action with that button's object.
#include "flow/FlowStateAction.h"
#include "platform/engine/Event.h"

namespace engine {
class GameObject;
}

class UiOnPointerEnterActionTrigger : public FlowStateAction {
 public:
  static inline thread_local engine::Event<const engine::GameObject*> Action;

  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;

 private:
  std::string view_;
  std::string object_;
  engine::ObjectRef target_;
  engine::EventToken token_ = 0;
};
