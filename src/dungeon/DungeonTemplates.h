#pragma once
// Object templates of the level legend: "Wall", "Floor", "Goal", "Monster", "LargeMonster", "Door",
// "Trap", "Stairs", "Pushable", "Chair", "Sword", "BowArrow", "Shield", "Glove", "Player", and "Arrow"
// (the arrow the hero creates when the level holds a bow). Every template places its object's box so
// that it fills its cells; a large monster stands at the shared corner of its four cells.
#include <string>
#include <vector>

namespace engine {
class ObjectTemplates;
}

namespace DungeonTemplates {

// Template names, in legend order.
const std::vector<std::string>& Names();

// Registers every template (again: later registrations replace earlier ones).
void RegisterDungeonTemplates(engine::ObjectTemplates& templates);

}  // namespace DungeonTemplates
