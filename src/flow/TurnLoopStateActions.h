#pragma once
// Registers the turn loop's state actions under their class names.
namespace engine {
class StateActionRegistry;
}

void RegisterTurnLoopStateActions(engine::StateActionRegistry& registry);
