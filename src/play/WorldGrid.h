#pragma once
// The level's cells drawn in the level file's legend from the world as it now is: '@' the hero while
// its sprite shows, 'm'/'L' living monsters, 'B' blocks, 'h' chairs, 'w' 'a' 's' 'g' pickups lying on
// the floor, 'A' the lying arrow, 'D' a closed and '_' an open door, 'T' 'S' 'G', then '.' and '#'.
// Where several things share a cell, the first of that list is drawn.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct LevelFile;

std::vector<std::string> DrawLevelGrid(const engine::Scene& scene, const engine::GameObject& root, const LevelFile& level);
