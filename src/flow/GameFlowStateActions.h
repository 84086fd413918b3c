#pragma once
// Registers every state action of the game flow (the turn loop's included) under its class name.
namespace engine {
class StateActionRegistry;
}

void RegisterGameFlowStateActions(engine::StateActionRegistry& registry);
