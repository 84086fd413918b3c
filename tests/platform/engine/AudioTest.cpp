/*
 * Exercises the headless audio mixer, which plays nothing audible but keeps voices, fades, bus
 * levels and a log of calls that can be queried. Time moves when a test calls Advance, so each
 * timing check is a count of fixed steps. Sounds hold voices per group, while music has one
 * current clip, an outgoing clip during a cross-fade, and a playlist volume that outlives the
 * clips. The decibel helpers and the engine's default services are checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Localization.h"
#include "platform/engine/MobileServices.h"
#include "platform/engine/SaveStore.h"

using engine::HeadlessAudioMixer;
using engine::HeadlessSoundGroup;

namespace {

// Sixty of these steps make one second, so a 0.1 s fade is 6 frames and a 0.5 s fade is 30.
constexpr double kFrame = engine::Clock::kFixedStep;

void Frames(HeadlessAudioMixer& mixer, int n) {
  for (int i = 0; i < n; ++i) mixer.Advance(kFrame);
}

}  // namespace

// The pointer form of dynamic_cast gives null when the object has another type, so each line pins
// the concrete class behind the service interface.
TEST(EngineServices, DefaultsAreTheHeadlessOnes) {
  engine::Engine e;
  EXPECT_NE(dynamic_cast<engine::HeadlessAudioMixer*>(&e.audio()), nullptr);
  EXPECT_NE(dynamic_cast<engine::MemorySaveStore*>(&e.saveStore()), nullptr);
  EXPECT_NE(dynamic_cast<engine::HeadlessLocalizationService*>(&e.localization()), nullptr);
  EXPECT_NE(dynamic_cast<engine::HeadlessMobileServices*>(&e.mobile()), nullptr);
}

// The curve is 40 * log10(v): 0.5 gives -12.04 and 0.1 gives -40. At 0.001 the formula would give
// -120, which the -80 floor catches. Zero, negative and NaN inputs, which have no usable
// logarithm, land on the floor too.
TEST(AudioDecibels, SliderValueToBusDecibels) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float linear;
    float db;
  } cases[] = {
      {1.0f, 0.0f},  {0.5f, -12.0412f}, {0.1f, -40.0f}, {0.01f, -80.0f},
      {0.0f, -80.0f}, {-0.5f, -80.0f},  {0.001f, -80.0f} /* below the floor */, {nan, -80.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(engine::LinearToDecibels(c.linear), c.db, 1e-3) << "linear " << c.linear;
  EXPECT_FLOAT_EQ(engine::LinearToDecibels(0.0f, -60.0f), -60.0f) << "the floor is the bus's minimum";
}

TEST(AudioDecibels, DecibelsToGain) {
  EXPECT_FLOAT_EQ(engine::DecibelsToGain(0), 1.0f);
  EXPECT_NEAR(engine::DecibelsToGain(-20), 0.1f, 1e-6);
  // 0.5 becomes -12.04 dB, and 10^(-12.04 / 20) is 0.25.
  EXPECT_NEAR(engine::DecibelsToGain(engine::LinearToDecibels(0.5f)), 0.25f, 1e-5) << "factor 40 means gain = v squared";
  // The plain formula would give 0.0001 at -80 dB, so exact zero needs the floor to be a special
  // case.
  EXPECT_EQ(engine::DecibelsToGain(engine::kMinBusDb), 0.0f) << "the floor is silence";
}

TEST(AudioBuses, UnsetReadsZeroAndValuesAreClamped) {
  HeadlessAudioMixer mixer;
  EXPECT_EQ(mixer.GetBusVolumeDb(engine::kMusicBus), 0.0f);
  mixer.SetBusVolumeLinear(engine::kMusicBus, 0.5f);
  EXPECT_NEAR(mixer.GetBusVolumeDb(engine::kMusicBus), -12.04f, 0.01f);
  mixer.SetBusVolumeDb(engine::kMasterBus, -300);
  EXPECT_EQ(mixer.GetBusVolumeDb(engine::kMasterBus), engine::kMinBusDb);
  mixer.SetBusVolumeDb(engine::kMasterBus, 60);
  EXPECT_EQ(mixer.GetBusVolumeDb(engine::kMasterBus), engine::kMaxBusDb);
  mixer.SetBusVolumeDb(engine::kSfxBus, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(mixer.GetBusVolumeDb(engine::kSfxBus), engine::kMinBusDb);
  EXPECT_EQ(mixer.GetBusVolumeDb(engine::kMusicBus), mixer.GetBusVolumeDb("Music")) << "buses are independent";
  // SetBusVolumeLinear is logged as a SetBusVolumeDb call, which makes four with the three direct
  // ones. The entry at index 1 came in as -300 and is logged as -80, so the log holds the clamped
  // value.
  ASSERT_EQ(mixer.Calls().Count("SetBusVolumeDb"), 4u);
  EXPECT_EQ(mixer.Calls().Calls()[1], (engine::ServiceCall{"SetBusVolumeDb", "Master", "", -80, 0}));
}

TEST(AudioSounds, OneShotVoicesEndAfterTheirLength) {
  HeadlessAudioMixer mixer;
  mixer.DefineSoundGroup("Click", {false, 0.1});
  mixer.PlaySound("Click");
  Frames(mixer, 3);
  // The first voice has run 3 of its 6 frames here, so the two end at frames 6 and 9. Between
  // those, the group's volume is that of the second voice.
  mixer.PlaySound("Click", 0.5f, 1.2f);
  EXPECT_EQ(mixer.VoiceCount("Click"), 2) << "one-shots overlap";
  Frames(mixer, 3);
  EXPECT_EQ(mixer.VoiceCount("Click"), 1) << "the first voice ends after exactly 6 frames (0.1 s)";
  EXPECT_FLOAT_EQ(mixer.VoiceVolume("Click"), 0.5f);
  Frames(mixer, 3);
  EXPECT_FALSE(mixer.IsSoundPlaying("Click"));
  // Index 1 is the second PlaySound, so defining a group leaves no entry in the log.
  EXPECT_EQ(mixer.Calls().Calls()[1], (engine::ServiceCall{"PlaySound", "Click", "", 0.5f, 1.2f}));
}

TEST(AudioSounds, LoopingGroupKeepsOneVoiceAndFadesOutWhenStopped) {
  HeadlessAudioMixer mixer;
  mixer.DefineSoundGroup("Footsteps", {true, 0});
  mixer.PlaySound("Footsteps");
  // A looping group has length 0 here, which must not be taken as a voice that ends at once.
  Frames(mixer, 120);
  mixer.PlaySound("Footsteps");
  EXPECT_EQ(mixer.VoiceCount("Footsteps"), 1);

  mixer.StopSound("Footsteps", 0.1f);
  Frames(mixer, 3);
  EXPECT_TRUE(mixer.IsSoundPlaying("Footsteps"));
  EXPECT_NEAR(mixer.VoiceVolume("Footsteps"), 0.5f, 1e-4) << "halfway through the fade";
  Frames(mixer, 2);
  EXPECT_TRUE(mixer.IsSoundPlaying("Footsteps"));
  Frames(mixer, 1);
  EXPECT_FALSE(mixer.IsSoundPlaying("Footsteps")) << "gone 0.1 s after the stop";

  mixer.PlaySound("Footsteps");
  mixer.StopSound("Footsteps", 0.1f);
  Frames(mixer, 2);
  // The fade has 4 frames left at this point. Running 30 more shows that the pending stop was
  // dropped and that the volume climbed back to full.
  mixer.PlaySound("Footsteps");
  Frames(mixer, 30);
  EXPECT_FLOAT_EQ(mixer.VoiceVolume("Footsteps"), 1.0f) << "playing again during the fade picks the loop up";

  mixer.StopSound("Footsteps");
  EXPECT_FALSE(mixer.IsSoundPlaying("Footsteps")) << "no fade: at once";
}

TEST(AudioSounds, StopAllSounds) {
  HeadlessAudioMixer mixer;
  mixer.DefineSoundGroup("Footsteps", {true, 0});
  mixer.PlaySound("Footsteps");
  mixer.PlaySound("Goal");
  mixer.StopAllSounds(0.5f);
  // 0.5 s is 30 frames, so the loop must still sound at 29 and be gone at 30.
  Frames(mixer, 29);
  EXPECT_TRUE(mixer.IsSoundPlaying("Footsteps"));
  Frames(mixer, 1);
  EXPECT_FALSE(mixer.IsSoundPlaying("Footsteps"));
  EXPECT_FALSE(mixer.IsSoundPlaying("Goal"));
}

TEST(AudioSounds, UnknownNamesPlayNothingButAreRecorded) {
  // With false, names must be defined before they play. The default mixer in the other tests
  // accepts names it was not told about.
  HeadlessAudioMixer mixer(false);
  mixer.DefineSoundGroup("Click", {});
  mixer.DefineMusicClip("MapEarly");
  mixer.PlaySound("Clik");
  mixer.PlayMusic("MapErly", 1);
  mixer.CrossFadeMusic("MapErly", 1);
  mixer.PlaySound("");
  EXPECT_FALSE(mixer.IsSoundPlaying("Clik"));
  EXPECT_FALSE(mixer.IsMusicPlaying());
  EXPECT_FALSE(mixer.IsMusicFading()) << "an unknown clip does not touch the playlist volume";
  // This comes before the valid calls below, so the list holds just the rejected ones, including
  // the empty name.
  EXPECT_EQ(mixer.Calls().Ops(), (std::vector<std::string>{"PlaySound", "PlayMusic", "CrossFadeMusic", "PlaySound"}));
  mixer.PlaySound("Click");
  mixer.PlayMusic("MapEarly");
  EXPECT_TRUE(mixer.IsSoundPlaying("Click"));
  EXPECT_EQ(mixer.CurrentMusic(), "MapEarly");
}

TEST(AudioMusic, FadeOutStopsThenFadeInStartsFromSilence) {
  HeadlessAudioMixer mixer;
  mixer.PlayMusic("LevelSecret");
  EXPECT_EQ(mixer.MusicVolume(), 1.0f) << "a new mixer's playlist is at full volume";

  mixer.StopMusic(1);
  Frames(mixer, 30);
  EXPECT_NEAR(mixer.MusicVolume(), 0.5f, 1e-4);
  EXPECT_EQ(mixer.CurrentMusic(), "LevelSecret") << "still playing while it fades";
  Frames(mixer, 30);
  EXPECT_FALSE(mixer.IsMusicPlaying());
  EXPECT_EQ(mixer.CurrentMusic(), "");
  // A stop with a fade leaves the playlist volume at zero, which is why the next faded start
  // climbs from silence: 15 of 60 frames give 0.25.
  EXPECT_EQ(mixer.MusicVolume(), 0.0f);

  mixer.PlayMusic("MapEarly", 1);
  Frames(mixer, 15);
  EXPECT_NEAR(mixer.MusicVolume(), 0.25f, 1e-4);
  Frames(mixer, 45);
  EXPECT_EQ(mixer.MusicVolume(), 1.0f);
  EXPECT_FALSE(mixer.IsMusicFading());
  EXPECT_EQ(mixer.CurrentMusic(), "MapEarly");
}

TEST(AudioMusic, PlayWithoutFadeKeepsTheVolumeAndCancelsAPendingStop) {
  HeadlessAudioMixer mixer;
  mixer.PlayMusic("LevelNormal");
  mixer.StopMusic(1);
  Frames(mixer, 30);
  mixer.PlayMusic("MapMiddle");
  // Twice the length of the stop's fade, so a stop still pending would have ended the new clip by
  // now.
  Frames(mixer, 120);
  EXPECT_EQ(mixer.CurrentMusic(), "MapMiddle") << "the stop was cancelled";
  EXPECT_NEAR(mixer.MusicVolume(), 0.5f, 1e-4) << "the volume stays where the fade left it";
  EXPECT_EQ(mixer.MusicStarts(), 2);
}

TEST(AudioMusic, VolumeControls) {
  HeadlessAudioMixer mixer;
  mixer.PlayMusic("MapLate");
  mixer.StopMusic(1);
  Frames(mixer, 10);
  mixer.SetMusicVolume(0);
  // The stop had 50 frames left, so 120 are enough to show it was dropped. The clip stays current
  // even at volume 0.
  Frames(mixer, 120);
  EXPECT_EQ(mixer.CurrentMusic(), "MapLate") << "setting the volume cancels the stop";
  EXPECT_EQ(mixer.MusicVolume(), 0.0f);

  mixer.FadeMusicVolume(1, 0.5f);
  Frames(mixer, 30);
  EXPECT_EQ(mixer.MusicVolume(), 1.0f);
  // A fade time of zero applies without a call to Advance, and the target of 7 is cut to 1.
  mixer.FadeMusicVolume(7, 0);
  EXPECT_EQ(mixer.MusicVolume(), 1.0f) << "clamped to [0, 1]";

  mixer.StopMusic();
  EXPECT_FALSE(mixer.IsMusicPlaying());
  EXPECT_EQ(mixer.MusicVolume(), 1.0f) << "an immediate stop leaves the volume";
}

TEST(AudioMusic, CrossFadeSwitchesAtOnceAndLetsTheOldClipFade) {
  HeadlessAudioMixer mixer;
  mixer.PlayMusic("MapEarly");
  mixer.CrossFadeMusic("MapMiddle", 2);
  EXPECT_EQ(mixer.CurrentMusic(), "MapMiddle");
  EXPECT_EQ(mixer.OutgoingMusic(), "MapEarly");
  Frames(mixer, 119);
  EXPECT_EQ(mixer.OutgoingMusic(), "MapEarly");
  Frames(mixer, 1);
  EXPECT_EQ(mixer.OutgoingMusic(), "");

  mixer.CrossFadeMusic("MapMiddle", 2);
  // The two starts are MapEarly and the first switch to MapMiddle.
  EXPECT_EQ(mixer.MusicStarts(), 2) << "cross-fading to the clip already playing restarts nothing";
  EXPECT_EQ(mixer.MusicVolume(), 1.0f) << "the playlist volume is not part of a cross-fade";
}
