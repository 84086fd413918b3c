#pragma once
// The kind of a level and the way the hero walks out of it after reaching the goal.
#include <cstdint>
#include <optional>
#include <string_view>

enum class LevelType : std::int32_t { Normal = 0, Secret = 1, Final = 2 };

// The three one-cell steps after the goal: the first word names the first step, the second the
// second; the third step goes back opposite to the first.
enum class ExitDirection : std::int32_t {
  None = 0,
  UpLeft = 1,
  UpRight = 2,
  DownLeft = 3,
  DownRight = 4,
  LeftUp = 5,
  LeftDown = 6,
  RightUp = 7,
  RightDown = 8,
};

inline constexpr int kExitDirectionCount = 9;

// Names equal the enumerators; an out-of-range value gives "".
std::string_view LevelTypeName(LevelType type);
std::string_view ExitDirectionName(ExitDirection direction);

// Exact, case-sensitive names; nullopt for anything else.
std::optional<LevelType> ParseLevelType(std::string_view name);
std::optional<ExitDirection> ParseExitDirection(std::string_view name);
