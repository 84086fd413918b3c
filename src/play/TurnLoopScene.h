#pragma once
// The objects one level's turn loop needs in a scene: the history, the turn driver, the hooks the rules
// call (sounds, equipment bar, pop-up, first-level hints) and the shared particle effects.
#include "core/Platform.h"

namespace engine {
class Engine;
}  // namespace engine
class GameManager;
class HistoryManager;

struct TurnLoopScene {
  GameManager* gameManager = nullptr;
  HistoryManager* history = nullptr;
};

// Registers the dungeon's templates and builds the "Main" object; the start-up sequence stays off,
// since save data, the map and start-up belong to the full main scene.
TurnLoopScene BuildTurnLoopScene(engine::Engine& engine, Platform platform);
