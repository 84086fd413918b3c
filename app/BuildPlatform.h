#pragma once
// The platform this executable was built for (GAME_PLATFORM in CMake). Only the executables carry the
// flag; the game code reads the platform at run time (PlatformManager).
#include "core/Platform.h"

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
