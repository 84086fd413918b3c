/*
 * Checks which mixer is created for a given SDL audio driver and what the real one does to
 * SDL_mixer's channels. Small sound and music files are written to a temporary folder, a mixer is
 * created from it, and the tests then compare channel counts and volumes after each call. Time in
 * the fades moves only through Advance, so those checks don't depend on the clock. The last test
 * plays a shipped sound through the file-writing driver and measures the peak of the output.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/sdl/SdlAudioMixer.h"

namespace {

// Owns a folder with two effects, one of them looping, and two tunes, and deletes it when the test
// ends. The process id in the name keeps test processes running side by side out of each other's
// files.
class AudioFiles {
 public:
  AudioFiles() : dir_(std::filesystem::temp_directory_path() / ("sdl_audio_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a mixer reads them.
    std::ofstream(dir_ / "sounds.synth") << "sound Click\n  square freq=1000 decay=0.3\n"
                                            "sound Walk loop length=0.5\n  noise freq=3000 decay=0.05\n";
    std::ofstream(dir_ / "music.notes") << "music Tune tempo=120\n  voice sine\n    A4 A4 A4 A4\n"
                                           "music Other tempo=120\n  voice sine\n    C4 C4 C4 C4\n";
  }
  ~AudioFiles() { std::filesystem::remove_all(dir_); }
  std::string dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

// Channels 0 and 1 carry music, so they are taken off the count of all playing channels.
int SfxPlaying() { return Mix_Playing(-1) - Mix_Playing(0) - Mix_Playing(1); }

}  // namespace

TEST(SdlAudioMixer, WithTheDummyDriverItIsTheHeadlessMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioFiles files;
  std::vector<std::string> messages;
  auto mixer = sdl::SdlAudioMixer::Create(files.dir(), messages);
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(dynamic_cast<sdl::SdlAudioMixer*>(mixer.get()), nullptr);
  EXPECT_NE(dynamic_cast<engine::HeadlessAudioMixer*>(mixer.get()), nullptr);
  EXPECT_TRUE(messages.empty()) << "silently";
}

// SDL's file-writing driver is a real device as far as the mixer knows; its output goes nowhere.
TEST(SdlAudioMixer, DrivesTheMixerChannelsFromItsState) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  AudioFiles files;
  std::vector<std::string> messages;
  auto created = sdl::SdlAudioMixer::Create(files.dir(), messages);
  // The device is already open with the disk driver, so this affects only mixers created later in
  // the same process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto* mixer = dynamic_cast<sdl::SdlAudioMixer*>(created.get());
  if (!mixer) GTEST_SKIP() << "no disk audio driver in this SDL";
  EXPECT_TRUE(messages.empty()) << messages.front();

  mixer->PlaySound("Nothing");
  EXPECT_EQ(SfxPlaying(), 0) << "an unknown group plays nothing";

  mixer->PlaySound("Click", 0.5f);
  ASSERT_EQ(SfxPlaying(), 1);
  int ch = -1;
  // Starts past the two music channels and stops at the first busy one, which must be Click, as
  // nothing else is playing.
  for (int c = 2; c < MIX_CHANNELS * 4 && ch < 0; ++c) {
    if (Mix_Playing(c)) ch = c;
  }
  ASSERT_GE(ch, 2);
  // Full volume in SDL_mixer is 128, so 0.5 gives 64. Passing -1 reads the volume without changing
  // it.
  EXPECT_EQ(Mix_Volume(ch, -1), 64);
  // -6.0206 dB is a factor of one half, which takes 64 down to 32.
  mixer->SetBusVolumeDb("SFX", -6.0206f);
  EXPECT_EQ(Mix_Volume(ch, -1), 32) << "the bus applies to a playing voice";
  mixer->SetBusVolumeDb("Master", -80);
  EXPECT_EQ(Mix_Volume(ch, -1), 0);
  mixer->SetBusVolumeDb("Master", 0);
  mixer->StopSound("Click");
  EXPECT_EQ(SfxPlaying(), 0);

  mixer->PlaySound("Walk");
  mixer->PlaySound("Walk");
  EXPECT_EQ(SfxPlaying(), 1) << "a looping group keeps one voice";
  // The fade lasts 0.1 seconds: after 0.05 the voice still sounds, and after 0.11 in all it is
  // gone.
  mixer->StopSound("Walk", 0.1f);
  mixer->Advance(0.05);
  EXPECT_EQ(SfxPlaying(), 1) << "fading";
  mixer->Advance(0.06);
  EXPECT_EQ(SfxPlaying(), 0);

  mixer->PlayMusic("Tune", 0);
  EXPECT_EQ(Mix_Playing(0) + Mix_Playing(1), 1);
  EXPECT_EQ(mixer->CurrentMusic(), "Tune");
  mixer->CrossFadeMusic("Other", 1.0f);
  mixer->Advance(0.5);
  EXPECT_EQ(Mix_Playing(0) + Mix_Playing(1), 2) << "both clips during the cross-fade";
  // Halfway through, the falling and the rising clip together make up full volume, with 2 allowed
  // for rounding.
  EXPECT_NEAR(Mix_Volume(0, -1) + Mix_Volume(1, -1), 128, 2);
  mixer->Advance(0.6);
  EXPECT_EQ(Mix_Playing(0) + Mix_Playing(1), 1);
  mixer->StopMusic(0.5f);
  mixer->Advance(0.25);
  EXPECT_EQ(Mix_Playing(0) + Mix_Playing(1), 1);
  mixer->Advance(0.3);
  EXPECT_EQ(Mix_Playing(0) + Mix_Playing(1), 0);
  EXPECT_EQ(mixer->CurrentMusic(), "");
}

// What the device is handed: the shipped mix's loudest effect at a new game's volumes, written by SDL's
// file-writing driver and read back. The output stage lifts it to a listening level (the buses alone
// would leave it near -18.6 dBFS).
TEST(SdlAudioMixer, ANewGamesLoudestEffectReachesTheDeviceAtAListeningLevel) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / ("sdl_audio_out_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  std::vector<std::string> messages;
  auto created = sdl::SdlAudioMixer::Create(std::string(SDL_DEFAULT_ASSETS_DIR) + "/audio", messages);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto* mixer = dynamic_cast<sdl::SdlAudioMixer*>(created.get());
  if (!mixer) GTEST_SKIP() << "no disk audio driver in this SDL";
  EXPECT_TRUE(messages.empty()) << messages.front();
  mixer->SetBusVolumeDb("Master", 0.0f);                       // volume 1
  // The dB value is that of the volume squared: 0.406 gives about -15.7 dB.
  mixer->SetBusVolumeDb("SFX", 40.0f * std::log10(0.406f));     // a new game's effects volume
  mixer->PlaySound("Push");
  SDL_Delay(700);  // the driver writes at the device's pace
  // Destroying the mixer ends the writing before the file is read.
  created.reset();

  std::ifstream in(out, std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  std::filesystem::remove(out);
  ASSERT_GT(samples.size(), 4000u) << "the device received the mix";
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // The lower limit of 1 avoids the logarithm of 0. Silence then comes out near -90 dBFS and fails
  // the check below.
  const double db = 20.0 * std::log10(std::max(1, peak) / 32768.0);
  std::printf("new game's loudest effect at the device: peak %.1f dBFS\n", db);
  // A peak of -3 dB less 15.7 for the volume is about -18.7, and the output stage's gain is added
  // to that.
  EXPECT_NEAR(db, -3.0 + 40.0 * std::log10(0.406) + sdl::OutputStage::kMakeUpDb, 1.0);
}
