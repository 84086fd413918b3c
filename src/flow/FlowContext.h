#pragma once
// What the game flow's state actions reach through StateAction::context<FlowContext>().
namespace engine {
class Engine;
}

struct FlowContext {
  engine::Engine* engine = nullptr;
};
