#pragma once
// Build platform flags; callers test single flags.
#include <cstdint>

enum class Platform : std::int32_t { STANDALONE = 2, SWITCH = 4, IOS = 8, ANDROID = 16 };

constexpr bool HasFlag(Platform set, Platform flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

// The platform this build was made for (GAME_PLATFORM in CMake).
constexpr Platform BuildPlatform() {
#if defined(GAME_PLATFORM_SWITCH)
  return Platform::SWITCH;
#elif defined(GAME_PLATFORM_IOS)
  return Platform::IOS;
#elif defined(GAME_PLATFORM_ANDROID)
  return Platform::ANDROID;
#else
  return Platform::STANDALONE;
#endif
}
