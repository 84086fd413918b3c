#pragma once
// The authoring check behind --check-sprites: every sprite name that the dungeon's object templates and
// their animation states ask for, compared with the sprite library.
#include <string>
#include <vector>

namespace dungeon_app {

// Sorted, without repeats.
std::vector<std::string> DungeonSpriteNames();

// Prints each missing name to stderr; returns the process exit code (0 when none is missing).
int CheckDungeonSprites(const std::string& spriteFolder);

}  // namespace dungeon_app
