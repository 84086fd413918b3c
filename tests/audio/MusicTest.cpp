// The playlist: which song plays where, and the fades when it changes.
#include "AudioFixture.h"
#include "audio/MusicName.h"

namespace {

using Music = AudioScene;

TEST(MusicName, EachSongStartsTheClipOfItsName) {
  // The loop below casts its index to MusicName, so these names have to stand in the order of the
  // enum's values, with one entry for each value up to kMusicNameCount.
  const char* names[] = {"MapEarly", "MapMiddle", "MapLate", "LevelNormal", "LevelSecret"};
  for (int i = 0; i < kMusicNameCount; ++i) EXPECT_EQ(MusicClipName(static_cast<MusicName>(i)), names[i]);
  // kMusicNameCount is one past the last song. A value outside the enum gives an empty name, not a
  // clip.
  EXPECT_EQ(MusicClipName(static_cast<MusicName>(kMusicNameCount)), "");
}

TEST(MusicName, LevelsPlayTheSecretSongOnlyInSecretLevels) {
  EXPECT_EQ(MusicForLevel(LevelType::Normal), MusicName::LevelNormal);
  EXPECT_EQ(MusicForLevel(LevelType::Secret), MusicName::LevelSecret);
  // A final level has no song of its own and shares the normal one.
  EXPECT_EQ(MusicForLevel(LevelType::Final), MusicName::LevelNormal);
}

TEST(MusicName, TheLevelMapSongFollowsTheCameraHeight) {
  // The map's camera goes down as the map goes on; the change points are heights.
  constexpr float first = -10, second = -30;
  // A change point still belongs to the song above it: with first at -10, height -10 plays
  // MapEarly and -10.01 plays MapMiddle. The same holds for MapMiddle and MapLate at -30.
  const struct {
    float height;
    MusicName music;
  } cases[] = {
      {5, MusicName::MapEarly},       {-10, MusicName::MapEarly},  {-10.01f, MusicName::MapMiddle},
      {-30, MusicName::MapMiddle},    {-30.01f, MusicName::MapLate}, {-500, MusicName::MapLate},
  };
  for (const auto& c : cases) EXPECT_EQ(MusicForLevelMapHeight(c.height, first, second), c.music) << c.height;
}

TEST_F(Music, PlayBGMFadesFirstWhenAskedThenStartsTheClip) {
  const struct {
    MusicName music;
    bool fade;
    float seconds;
    std::vector<std::string> calls;
    float volumeAfterwards;  // from a silent playlist, once the fade has had its time
  } cases[] = {
      {MusicName::LevelSecret, true, 0.5f, {"FadeMusicVolume 1 0.5", "PlayMusic LevelSecret 0 0"}, 1},
      {MusicName::MapEarly, true, 2, {"FadeMusicVolume 1 2", "PlayMusic MapEarly 0 0"}, 1},
      {MusicName::MapLate, true, 0, {"FadeMusicVolume 1 0", "PlayMusic MapLate 0 0"}, 1},
      {MusicName::MapMiddle, false, 1, {"PlayMusic MapMiddle 0 0"}, 0},
  };
  for (const auto& c : cases) {
    // Starting from silence is what tells the cases apart: a fade ends at 1, while MapMiddle,
    // started without a fade, has to stay at 0. Clear comes afterwards so that the compared calls
    // are those of PlayBGM alone.
    audio->SetBGMVolumeToZero();
    Clear();
    audio->PlayBGM(c.music, c.fade, c.seconds);
    // The whole list is compared, so the fade request has to come before the start of the clip,
    // and without a fade no volume call may appear.
    EXPECT_EQ(Calls(), c.calls) << MusicClipName(c.music);
    EXPECT_TRUE(audio->IsPlayingBGM(c.music));
    RunSeconds(c.seconds);
    EXPECT_NEAR(audio->BGMVolume(), c.volumeAfterwards, 1e-4) << MusicClipName(c.music);
  }
}

TEST_F(Music, FadingOutEndsSilentAndStopped) {
  // The zero-second case skips the halfway checks and expects silence and a stopped clip straight
  // after the call, with no time run.
  for (const float seconds : {1.0f, 0.0f}) {
    audio->SetBGMVolumeToZero();
    audio->PlayBGM(MusicName::LevelNormal, true, 0);
    // The fade has to start from full volume, or the halfway value of 0.5 below would mean
    // nothing.
    ASSERT_FLOAT_EQ(audio->BGMVolume(), 1);
    audio->FadeOutBGMVolume(seconds);
    if (seconds > 0) {
      RunSeconds(seconds / 2);
      EXPECT_NEAR(audio->BGMVolume(), 0.5f, 0.02f);
      EXPECT_TRUE(audio->IsPlayingBGM(MusicName::LevelNormal)) << "playing until the fade ends";
      RunSeconds(seconds / 2);
    }
    EXPECT_FALSE(mixer->IsMusicPlaying()) << seconds;
    EXPECT_FLOAT_EQ(audio->BGMVolume(), 0) << seconds;
  }
}

TEST_F(Music, FadeInAndSilenceOnlyMoveTheVolume) {
  audio->PlayBGM(MusicName::MapEarly, false, 0);
  audio->SetBGMVolumeToZero();
  EXPECT_FLOAT_EQ(audio->BGMVolume(), 0);
  audio->FadeInBGMVolume(2);
  RunSeconds(1);
  EXPECT_NEAR(audio->BGMVolume(), 0.5f, 0.02f);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(audio->BGMVolume(), 1);
  // One start in total shows that neither the silencing nor the fade in restarted the clip.
  EXPECT_EQ(mixer->MusicStarts(), 1);
}

TEST_F(Music, ScrollingTheMapSwitchesSongsOnlyAcrossChangePoints) {
  constexpr float first = -10, second = -30;
  audio->PlayBGM(MusicName::MapEarly, true, 0);
  const struct {
    float height;
    const char* playing;
    // This is a running total that includes the PlayBGM above. Clear in the loop empties the
    // recorded calls but leaves this count alone.
    int starts;
  } checks[] = {
      {-2, "MapEarly", 1},  {-8, "MapEarly", 1},   {-12, "MapMiddle", 2}, {-25, "MapMiddle", 2},
      {-11, "MapMiddle", 2}, {-40, "MapLate", 3},  {-31, "MapLate", 3},   {-9, "MapEarly", 4},
  };
  // The order of the rows matters, because each one starts from the song the row before left
  // playing. Going from -25 up to -11 stays inside MapMiddle and starts nothing, while going from
  // -31 to -9 passes both change points and starts MapEarly directly, raising the count from 3 to
  // 4.
  for (const auto& c : checks) {
    Clear();
    audio->PlayLevelMapBGM(MusicForLevelMapHeight(c.height, first, second));
    EXPECT_EQ(mixer->CurrentMusic(), c.playing) << c.height;
    EXPECT_EQ(mixer->MusicStarts(), c.starts) << c.height;
    EXPECT_EQ(mixer->Calls().Count("FadeMusicVolume"), 0u) << "the playlist is already at full volume";
  }
}

TEST_F(Music, LeavingASecretLevelFadesOutAndTheMapFadesItsSongIn) {
  audio->PlayBGM(MusicName::MapMiddle, true, 0);
  audio->FadeOutBGMVolume(GameAudioManager::kLeaveMusicFadeOut);  // entering the level
  RunSeconds(1);
  Clear();
  audio->PlayLevelBGM(LevelType::Secret);
  // A level's song fades in over 0.5 seconds, while the map's song further down takes 1 second.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FadeMusicVolume 1 0.5", "PlayMusic LevelSecret 0 0"}));
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(audio->BGMVolume(), 1);

  audio->FadeOutBGMVolume(GameAudioManager::kLeaveMusicFadeOut);  // leaving it
  // Halfway through the one second run here the clip must still be playing, because it is stopped
  // only when the fade is over.
  RunSeconds(0.5);
  EXPECT_TRUE(audio->IsPlayingBGM(MusicName::LevelSecret));
  RunSeconds(0.5);
  EXPECT_FALSE(mixer->IsMusicPlaying());

  Clear();
  // Height -40 lies below the second change point at -30, so the map comes back with MapLate and
  // not with the MapMiddle it had before the level.
  audio->PlayLevelMapBGM(MusicForLevelMapHeight(-40, -10, -30));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FadeMusicVolume 1 1", "PlayMusic MapLate 0 0"}));
  RunSeconds(0.5);
  EXPECT_NEAR(audio->BGMVolume(), 0.5f, 0.02f);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(audio->BGMVolume(), 1);
}

}  // namespace
