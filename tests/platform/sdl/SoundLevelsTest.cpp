// The levels of the synthesized mix, measured on the rendered samples: the loudest effect peaks
// near -3 dBFS without clipping, and the music sits under the effects. Prints the table it checks
// (peak and RMS of each effect and clip, in dBFS).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/sdl/Synth.h"
#include "platform/sdl/SynthText.h"

namespace {

const std::string kAudio = std::string(TEST_DATA_DIR) + "/../../assets/audio/";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Level {
  float peakDb = -200.0f;
  float rmsDb = -200.0f;  // over the part louder than -60 dBFS, so the tails do not dilute it
};

float Db(double v) { return v > 0 ? static_cast<float>(20.0 * std::log10(v)) : -200.0f; }

Level Measure(const std::vector<float>& samples) {
  double peak = 0, sum = 0;
  std::size_t n = 0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  for (float s : samples) {
    if (std::fabs(s) < 0.001f) continue;
    sum += static_cast<double>(s) * s;
    ++n;
  }
  return {Db(peak), n ? Db(std::sqrt(sum / n)) : -200.0f};
}

TEST(SoundLevels, TheLoudestEffectPeaksNearMinusThreeAndTheMusicSitsUnderTheEffects) {
  const sdl::SoundFile sounds = sdl::ParseSoundFile(Read(kAudio + "sounds.synth"), "sounds.synth");
  const sdl::MusicFile music = sdl::ParseMusicFile(Read(kAudio + "music.notes"), "music.notes");
  ASSERT_TRUE(sounds.errors.empty()) << sounds.errors.front();
  ASSERT_TRUE(music.errors.empty()) << music.errors.front();
  ASSERT_FALSE(sounds.sounds.empty());
  ASSERT_FALSE(music.clips.empty());

  float loudestPeak = -200.0f;
  std::vector<float> effectRms;
  for (const sdl::SoundDef& def : sounds.sounds) {
    Level worst;
    for (int v = 0; v < std::max(1, def.variations); ++v) {
      const Level l = Measure(sdl::RenderSound(def, v));
      worst.peakDb = std::max(worst.peakDb, l.peakDb);
      worst.rmsDb = std::max(worst.rmsDb, l.rmsDb);
    }
    std::printf("effect %-16s peak %6.1f dBFS  rms %6.1f dBFS\n", def.name.c_str(), worst.peakDb, worst.rmsDb);
    EXPECT_LE(worst.peakDb, -0.5f) << def.name << " clips";
    loudestPeak = std::max(loudestPeak, worst.peakDb);
    effectRms.push_back(worst.rmsDb);
  }
  std::sort(effectRms.begin(), effectRms.end());
  const float medianEffectRms = effectRms[effectRms.size() / 2];
  float loudestMusicRms = -200.0f;
  for (const sdl::MusicDef& clip : music.clips) {
    const Level l = Measure(sdl::RenderMusic(clip));
    std::printf("music  %-16s peak %6.1f dBFS  rms %6.1f dBFS\n", clip.name.c_str(), l.peakDb, l.rmsDb);
    EXPECT_LE(l.peakDb, -0.5f) << clip.name << " clips";
    loudestMusicRms = std::max(loudestMusicRms, l.rmsDb);
  }
  std::printf("loudest effect peak %.1f dBFS, median effect rms %.1f dBFS, loudest music rms %.1f dBFS\n", loudestPeak,
              medianEffectRms, loudestMusicRms);
  EXPECT_NEAR(loudestPeak, -3.0f, 1.0f);
  EXPECT_LT(loudestMusicRms, medianEffectRms - 3.0f) << "the music must sit under the effects";
}

}  // namespace
