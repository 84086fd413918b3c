#pragma once
// The level files' legend: which character stands for which object template. The loader, the builder,
// the grid printers and the tests' fixtures all read it here.
#include <string_view>

namespace Legend {

struct Entry {
  char cell;
  std::string_view templateName;  // "" for a cell that is not one object's (floor, hero start, large monster)
};

inline constexpr Entry kEntries[] = {
    {'#', "Wall"},    {'.', ""},         {'@', ""},      {'G', "Goal"},   {'m', "Monster"},
    {'L', ""},        {'D', "Door"},     {'T', "Trap"},  {'S', "Stairs"}, {'B', "Pushable"},
    {'h', "Chair"},   {'w', "Sword"},    {'a', "BowArrow"}, {'s', "Shield"}, {'g', "Glove"},
};

inline constexpr char kWall = '#';
inline constexpr char kFloor = '.';
inline constexpr char kHero = '@';
inline constexpr char kMonster = 'm';
inline constexpr char kLargeMonster = 'L';
inline constexpr std::string_view kHeroTemplate = "Player";
inline constexpr std::string_view kLargeMonsterTemplate = "LargeMonster";

constexpr bool IsCell(char c) {
  for (const Entry& e : kEntries) {
    if (e.cell == c) return c != '\0';
  }
  return false;
}

// The template a cell places, "" when it places none of its own.
constexpr std::string_view TemplateFor(char c) {
  for (const Entry& e : kEntries) {
    if (e.cell == c) return e.templateName;
  }
  return "";
}

}  // namespace Legend
