#pragma once
// Builds a parsed level's objects from the dungeon's object templates, under one root object, and
// replaces the "DummyPlayer" start marker with the hero. Then the build sequence: the monster count is
// taken, the history is reset, and one frame later every participant takes its starting snapshot.
#include <functional>
#include <string>
#include <vector>

#include "play/LevelFile.h"

namespace engine {
class GameObject;
}
class GameManager;

namespace LevelBuilder {

// Builds `level` into gm's scene and makes it gm's current level (an earlier level is taken down first).
// `onReady` runs right after the starting snapshot. Templates that are not registered are listed in
// `problems` and their cells are left empty. Returns the level's root object.
engine::GameObject* Build(GameManager& gm, const LevelFile& level, std::function<void()> onReady,
                          std::vector<std::string>& problems);

// Disables and destroys gm's current level and hero, so that they leave every callback at once.
void TakeDown(GameManager& gm);

}  // namespace LevelBuilder
