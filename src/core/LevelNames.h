#pragma once
// The level names the game treats specially, in one place: the two tutorial levels and the final one.
#include <string_view>

namespace LevelNames {

inline constexpr std::string_view kFirst = "1";   // the hint gate's level
inline constexpr std::string_view kSecond = "2";  // the second hint panel's level
inline constexpr std::string_view kFinal = "135";

inline bool IsFirst(std::string_view name) { return name == kFirst; }
inline bool IsSecond(std::string_view name) { return name == kSecond; }
inline bool IsFinal(std::string_view name) { return name == kFinal; }

}  // namespace LevelNames
