/*
 * Converts a direction to a unit step, a record letter or a name, and a letter back to a
 * direction. Nothing is stored.
 */
#include "core/Direction.h"

engine::Vec2 ConvertDirectionEnumToVector2(Direction direction) {
  switch (direction) {
    case Direction::Up: return {0, 1};
    case Direction::Down: return {0, -1};
    case Direction::Left: return {-1, 0};
    case Direction::Right: return {1, 0};
  }
  return {0, 0};
}

char DirectionLetter(Direction direction) {
  switch (direction) {
    case Direction::Up: return 'U';
    case Direction::Down: return 'D';
    case Direction::Left: return 'L';
    case Direction::Right: return 'R';
  }
  // This is the NUL character, not an empty result: appended to a string it still adds one
  // character.
  return 0;
}

// Case matters: 'U' gives Up, while 'u' gives nullopt.
std::optional<Direction> DirectionFromLetter(char letter) {
  switch (letter) {
    case 'U': return Direction::Up;
    case 'D': return Direction::Down;
    case 'L': return Direction::Left;
    case 'R': return Direction::Right;
    default: return std::nullopt;
  }
}

std::string_view DirectionName(Direction direction) {
  switch (direction) {
    case Direction::Up: return "Up";
    case Direction::Down: return "Down";
    case Direction::Left: return "Left";
    case Direction::Right: return "Right";
  }
  return "";
}
