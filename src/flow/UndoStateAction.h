#pragma once
// The undo state: drops any buffered input and undoes one action; the hero's end of rewind sends
// "FINISHED", which leads back to the in-game state.
#include "platform/engine/StateAction.h"

namespace engine {
class Engine;
}

class UndoStateAction : public engine::StateAction {
 public:
  void OnCreated() override;
  void OnEnter() override;

 private:
  engine::Engine* engine_ = nullptr;
};
