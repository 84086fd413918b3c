#pragma once
// The sound groups and music clips that level play asks the mixer for.
#include <string_view>

#include "platform/engine/AudioMixer.h"
#include "platform/engine/Engine.h"

namespace GameSounds {

inline constexpr std::string_view SceneTransition = "SceneTransition";
inline constexpr std::string_view LevelInFirst = "LevelInFirst";
inline constexpr std::string_view LevelIn = "LevelIn";
inline constexpr std::string_view LevelOut = "LevelOut";
inline constexpr std::string_view LevelClear = "LevelClear";
inline constexpr std::string_view LevelNormalMusic = "LevelNormal";
inline constexpr std::string_view LevelSecretMusic = "LevelSecret";

inline void Play(engine::Engine& e, std::string_view group) { e.audio().PlaySound(group); }

}  // namespace GameSounds
