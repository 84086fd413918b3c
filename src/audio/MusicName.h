#pragma once
// The playlist's songs. An enumerator's name is the name of the playlist clip it starts.
#include <cstdint>
#include <string_view>

#include "core/LevelTypes.h"

enum class MusicName : std::int32_t { MapEarly = 0, MapMiddle = 1, MapLate = 2, LevelNormal = 3, LevelSecret = 4 };

inline constexpr int kMusicNameCount = 5;

// "MapEarly" ... "LevelSecret"; "" for an out-of-range value, which the mixer plays as nothing.
std::string_view MusicClipName(MusicName music);

// A secret level has its own song; every other level shares one.
MusicName MusicForLevel(LevelType type);

// The level map's song by the camera's height: the map grows later towards its bottom, so below the
// second change point is the late song, below the first the middle one, above it the early one.
MusicName MusicForLevelMapHeight(float cameraHeight, float firstChangePoint, float secondChangePoint);
