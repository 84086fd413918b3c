/*
 * Converts level types and exit directions to names and back. Both ways use the same two tables,
 * in which an entry's index is the enumerator's value.
 */
#include "core/LevelTypes.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 3> kLevelTypeNames = {"Normal", "Secret", "Final"};
// Order must follow the enumerators. If kExitDirectionCount grew without a new name here, the
// extra entry would be empty and ParseExitDirection would accept "".
constexpr std::array<std::string_view, kExitDirectionCount> kExitNames = {
    "None", "UpLeft", "UpRight", "DownLeft", "DownRight", "LeftUp", "LeftDown", "RightUp", "RightDown"};

}  // namespace

std::string_view LevelTypeName(LevelType type) {
  // A negative value turns into a huge unsigned index, so the single comparison below rejects both
  // ends of the range.
  const auto i = static_cast<std::size_t>(type);
  return i < kLevelTypeNames.size() ? kLevelTypeNames[i] : std::string_view{};
}

std::string_view ExitDirectionName(ExitDirection direction) {
  const auto i = static_cast<std::size_t>(direction);
  return i < kExitNames.size() ? kExitNames[i] : std::string_view{};
}

std::optional<LevelType> ParseLevelType(std::string_view name) {
  for (std::size_t i = 0; i < kLevelTypeNames.size(); ++i) {
    // The index is the value: "Secret" is found at 1 and becomes LevelType::Secret.
    if (kLevelTypeNames[i] == name) return static_cast<LevelType>(i);
  }
  return std::nullopt;
}

std::optional<ExitDirection> ParseExitDirection(std::string_view name) {
  for (std::size_t i = 0; i < kExitNames.size(); ++i) {
    if (kExitNames[i] == name) return static_cast<ExitDirection>(i);
  }
  return std::nullopt;
}
