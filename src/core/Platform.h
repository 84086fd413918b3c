#pragma once
// Platform flags; callers test single flags. The platform is a value of the run (PlatformManager), so
// one build of the game code serves all four; only the executables carry a build flag (app/BuildPlatform.h).
#include <cstdint>

enum class Platform : std::int32_t { STANDALONE = 2, SWITCH = 4, IOS = 8, ANDROID = 16 };

constexpr bool HasFlag(Platform set, Platform flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}
