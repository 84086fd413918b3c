/*
 * Maps songs to clip names, and level types or camera heights to songs, without keeping any state.
 */
#include "audio/MusicName.h"

std::string_view MusicClipName(MusicName music) {
  switch (music) {
    case MusicName::MapEarly: return "MapEarly";
    case MusicName::MapMiddle: return "MapMiddle";
    case MusicName::MapLate: return "MapLate";
    case MusicName::LevelNormal: return "LevelNormal";
    case MusicName::LevelSecret: return "LevelSecret";
  }
  return {};
}

MusicName MusicForLevel(LevelType type) { return type == LevelType::Secret ? MusicName::LevelSecret : MusicName::LevelNormal; }

MusicName MusicForLevelMapHeight(float cameraHeight, float firstChangePoint, float secondChangePoint) {
  // The lower limit is tested first, so secondChangePoint must not exceed firstChangePoint. With
  // 10 and 4, height 3 is late, 4 is middle and 10 is early.
  if (cameraHeight < secondChangePoint) return MusicName::MapLate;
  if (cameraHeight < firstChangePoint) return MusicName::MapMiddle;
  return MusicName::MapEarly;
}
