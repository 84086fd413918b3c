/*
 * Adds the in-game, in-action, undo and level-end actions to the registry, each under a string
 * equal to its class name; a further turn loop action needs its own line here.
 */
#include "flow/TurnLoopStateActions.h"

#include "flow/InActionStateAction.h"
#include "flow/InGameStateAction.h"
#include "flow/LevelEndHoldStateAction.h"
#include "flow/UndoStateAction.h"
#include "platform/engine/StateActionRegistry.h"

void RegisterTurnLoopStateActions(engine::StateActionRegistry& registry) {
  registry.Register<InGameStateAction>("InGameStateAction");
  registry.Register<InActionStateAction>("InActionStateAction");
  registry.Register<UndoStateAction>("UndoStateAction");
  registry.Register<LevelEndHoldStateAction>("LevelEndHoldStateAction");
}
