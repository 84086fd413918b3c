#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

enum class Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

// (0, 1), (0, -1), (-1, 0), (1, 0); any other value gives (0, 0).
engine::Vec2 ConvertDirectionEnumToVector2(Direction direction);

// The letter of a direction in the action record: "U", "D", "L", "R"; 0 for an out-of-range value.
char DirectionLetter(Direction direction);
std::optional<Direction> DirectionFromLetter(char letter);
std::string_view DirectionName(Direction direction);
