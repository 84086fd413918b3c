// The levels of the synthesized mix, measured on the rendered samples: the loudest effect peaks
// near -3 dBFS without clipping, and the music sits under the effects. Prints the table it checks
// (peak and RMS of each effect and clip, in dBFS). Then the same sounds as a new game plays them: through
// the buses at the new game's volumes and the output stage, they reach a listening level and never clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/sdl/OutputStage.h"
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

// A new game's volumes (master, music, effects) and the loudest settings; a bus is 40 log10 of its volume.
struct Settings {
  const char* name;
  float master, music, sfx;
};
constexpr Settings kNewGame{"new game", 1.0f, 0.307f, 0.406f};
constexpr Settings kLoudest{"all at 100", 1.0f, 1.0f, 1.0f};
float BusGain(float volume) { return std::pow(10.0f, 40.0f * std::log10(volume) / 20.0f); }

std::vector<float> Scaled(std::vector<float> s, float gain) {
  for (float& v : s) v *= gain;
  return s;
}
std::vector<float> ThroughOutputStage(const std::vector<float>& s) {
  sdl::OutputStage stage(sdl::kSynthRate);
  std::vector<float> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = stage.Process(s[i]);
  return out;
}

struct Heard {
  float loudestEffectPeak = -200.0f, medianEffectRms = -200.0f, loudestMusicRms = -200.0f;
};
// What the device plays of every effect and clip at these settings, before or after the output stage.
Heard Hear(const sdl::SoundFile& sounds, const sdl::MusicFile& music, const Settings& at, bool outputStage) {
  const float sfx = BusGain(at.sfx) * BusGain(at.master);
  const float mus = BusGain(at.music) * BusGain(at.master);
  Heard h;
  std::vector<float> rms;
  for (const sdl::SoundDef& def : sounds.sounds) {
    Level worst;
    for (int v = 0; v < std::max(1, def.variations); ++v) {
      std::vector<float> s = Scaled(sdl::RenderSound(def, v), sfx);
      const Level l = Measure(outputStage ? ThroughOutputStage(s) : s);
      worst.peakDb = std::max(worst.peakDb, l.peakDb);
      worst.rmsDb = std::max(worst.rmsDb, l.rmsDb);
    }
    h.loudestEffectPeak = std::max(h.loudestEffectPeak, worst.peakDb);
    rms.push_back(worst.rmsDb);
  }
  std::sort(rms.begin(), rms.end());
  h.medianEffectRms = rms[rms.size() / 2];
  for (const sdl::MusicDef& clip : music.clips) {
    std::vector<float> s = Scaled(sdl::RenderMusic(clip), mus);
    h.loudestMusicRms = std::max(h.loudestMusicRms, Measure(outputStage ? ThroughOutputStage(s) : s).rmsDb);
  }
  std::printf("%-10s %-19s loudest effect peak %6.1f dBFS, median effect rms %6.1f dBFS, loudest music rms %6.1f dBFS\n",
              at.name, outputStage ? "with output stage" : "buses only", h.loudestEffectPeak, h.medianEffectRms,
              h.loudestMusicRms);
  return h;
}

TEST(SoundLevels, ANewGameIsHeardAtAListeningLevelAndNothingClipsAtAnySetting) {
  const sdl::SoundFile sounds = sdl::ParseSoundFile(Read(kAudio + "sounds.synth"), "sounds.synth");
  const sdl::MusicFile music = sdl::ParseMusicFile(Read(kAudio + "music.notes"), "music.notes");
  ASSERT_TRUE(sounds.errors.empty() && music.errors.empty());
  ASSERT_FALSE(sounds.sounds.empty());
  ASSERT_FALSE(music.clips.empty());

  const Heard before = Hear(sounds, music, kNewGame, false);
  const Heard after = Hear(sounds, music, kNewGame, true);
  EXPECT_NEAR(after.loudestEffectPeak, before.loudestEffectPeak + sdl::OutputStage::kMakeUpDb, 0.2f)
      << "a new game's effects pass the limiter untouched, only lifted";
  EXPECT_GE(after.loudestEffectPeak, -8.0f) << "a new game is heard at a listening level";
  EXPECT_LT(after.loudestMusicRms, after.medianEffectRms - 3.0f) << "the music sits under the effects";

  const Heard loudest = Hear(sounds, music, kLoudest, true);
  EXPECT_LE(loudest.loudestEffectPeak, sdl::OutputStage::kCeilingDb + 0.01f) << "every effect at full volume is held under the ceiling";

  // Four of the loudest effects started together at full volume: still under the ceiling.
  std::vector<float> pile;
  for (const char* name : {"Push", "Pull", "SwordSlash", "Death"}) {
    const auto it = std::find_if(sounds.sounds.begin(), sounds.sounds.end(), [&](const sdl::SoundDef& d) { return d.name == name; });
    ASSERT_NE(it, sounds.sounds.end()) << name;
    const std::vector<float> s = sdl::RenderSound(*it, 0);
    if (pile.size() < s.size()) pile.resize(s.size(), 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i) pile[i] += s[i];
  }
  EXPECT_GT(Measure(pile).peakDb, 0.0f) << "the pile-up would clip without the limiter";
  EXPECT_LE(Measure(ThroughOutputStage(pile)).peakDb, sdl::OutputStage::kCeilingDb + 0.01f);
}

TEST(OutputStage, LiftsQuietSoundAsItIsAndHoldsLoudSoundUnderTheCeilingThenRecovers) {
  sdl::OutputStage stage(sdl::kSynthRate);
  const float lift = std::pow(10.0f, sdl::OutputStage::kMakeUpDb / 20.0f);
  auto sine = [](int i, float amplitude) { return amplitude * std::sin(static_cast<float>(i) * 0.05f); };
  // Quiet: the plain gain, sample for sample.
  for (int i = 0; i < 2000; ++i) ASSERT_NEAR(stage.Process(sine(i, 0.1f)), sine(i, 0.1f) * lift, 1e-5f) << i;
  // Loud, far over: never above the ceiling.
  float loudPeak = 0.0f;
  for (int i = 0; i < 4000; ++i) loudPeak = std::max(loudPeak, std::fabs(stage.Process(sine(i, 0.9f))));
  EXPECT_LE(loudPeak, stage.ceiling() + 1e-6f);
  EXPECT_GT(loudPeak, stage.ceiling() * 0.95f) << "held at the ceiling, not far under it";
  // Quiet again: the gain is back within a few release times.
  for (int i = 0; i < sdl::kSynthRate; ++i) stage.Process(sine(i, 0.1f));
  EXPECT_NEAR(stage.Process(sine(31, 0.1f)), sine(31, 0.1f) * lift, 1e-3f);
  // The device's samples: full scale in, the ceiling out, no wrap-around.
  std::int16_t samples[] = {32767, -32768, 100};
  sdl::OutputStage device(sdl::kSynthRate);
  device.Process(samples, 3);
  EXPECT_NEAR(samples[0], stage.ceiling() * 32768.0f, 2.0f);
  EXPECT_NEAR(samples[1], -stage.ceiling() * 32768.0f, 2.0f);
  EXPECT_GT(samples[2], 0) << "held down with the loud samples before it, never turned over";
}

}  // namespace
