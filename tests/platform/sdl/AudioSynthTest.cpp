/*
 * Follows sound through the synthesiser: text is parsed into definitions, definitions are rendered
 * to float samples, and the samples are measured. Pitch is judged by counting zero crossings and
 * loudness by summing squares, so the tests need no reference recordings. Separate tests fix the
 * mixer's gain table, the envelope curve, note names, parser messages and the bytes of a WAV file.
 * One test parses the shipped asset files instead of inline text, so it can fail through a change
 * of data alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudioMixer.h"
#include "platform/sdl/Synth.h"
#include "platform/sdl/SynthText.h"

namespace {

// Sign changes per second: twice the frequency of a plain tone.
double Crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  // Adds one for each neighbouring pair whose signs differ; a sample of exactly zero counts as
  // positive. The divisor is the requested window, not the part that exists, so callers pass a
  // non-empty range that lies inside the vector.
  int n = 0;
  for (std::size_t i = from + 1; i < to && i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n * static_cast<double>(sdl::kSynthRate) / static_cast<double>(to - from);
}

// This is a sum, not a mean: it grows with the window, so the thresholds in the tests belong to
// the window lengths they are used with.
double Energy(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double e = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) e += s[i] * s[i];
  return e;
}

sdl::SoundDef OneSound(const std::string& text) {
  // EXPECT is used because ASSERT can't return from a function with a result. After a parse
  // failure the caller still gets a definition, an empty one if nothing was parsed.
  const sdl::SoundFile f = sdl::ParseSoundFile(text, "t.synth");
  EXPECT_TRUE(f.errors.empty()) << f.errors.front();
  return f.sounds.empty() ? sdl::SoundDef{} : f.sounds.front();
}

}  // namespace

TEST(SdlMixerVolume, BusDecibelsBecomeLinearGain) {
  struct Case {
    float volume, busDb, masterDb;
    int expected;
  };
  // Gain is 10^(dB/20) on a scale of 0 to 128, and bus and master decibels add up. For example
  // -6.0206 dB is one half, giving 64, and twice that cut gives 32. At -20 dB the value is 12.8
  // and 13 is expected, so the result must be rounded, not truncated.
  const Case cases[] = {
      {1, 0, 0, 128},         {0.5f, 0, 0, 64},      {1, -6.0206f, 0, 64},  {1, 0, -6.0206f, 64},
      {1, -20, 0, 13},        {1, -40, 0, 1},         // a slider at 0.1 gives -40 dB: all but silent
      {1, -80, 0, 0},         {1, 0, -80, 0},        {1, 6, 0, 128},        // no gain above full
      {0, 0, 0, 0},           {1, -6.0206f, -6.0206f, 32},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl::MixerVolume(c.volume, c.busDb, c.masterDb), c.expected)
        << c.volume << " at " << c.busDb << " dB, master " << c.masterDb << " dB";
  }
}

TEST(SynthEnvelope, RisesFallsHoldsAndEnds) {
  // The fields are attack, decay, sustain, hold and release. Sustain is a level, not a time, so
  // the length is 0.1 + 0.2 + 0.3 + 0.4 = 1.0.
  const sdl::Envelope env{0.1f, 0.2f, 0.5f, 0.3f, 0.4f};
  EXPECT_FLOAT_EQ(env.Length(), 1.0f);
  // Decay runs from 0.1 to 0.3, so 0.2 is halfway between 1 and 0.5. Release starts at 0.6, so 0.8
  // is halfway down from 0.5. Times before the start or after the end give silence.
  const std::pair<float, float> points[] = {{-0.01f, 0}, {0, 0},      {0.05f, 0.5f}, {0.1f, 1},  {0.2f, 0.75f},
                                            {0.3f, 0.5f}, {0.5f, 0.5f}, {0.8f, 0.25f}, {1.0f, 0}, {2.0f, 0}};
  for (auto [t, level] : points) EXPECT_NEAR(env.At(t), level, 1e-5) << "t=" << t;
}

TEST(SynthSound, PitchSweepVariationsAndLength) {
  const sdl::SoundDef def = OneSound(
      "sound Tone variations=3 spread=0.2\n"
      "  sine freq=400 volume=0.8 attack=0 decay=0 sustain=1 hold=0.5 release=0\n");
  const auto low = sdl::RenderSound(def, 0);
  const auto mid = sdl::RenderSound(def, 1);
  const auto high = sdl::RenderSound(def, 2);
  // Hold is the only stage with any length, so the clip is exactly half a second.
  EXPECT_EQ(low.size(), static_cast<std::size_t>(sdl::kSynthRate / 2));
  // A 400 Hz tone crosses zero twice a cycle, hence 800. With a spread of 0.2 the three variations
  // lie at 0.8, 1 and 1.2 times that pitch, in index order.
  EXPECT_NEAR(Crossings(mid, 0, mid.size()), 800, 8);
  EXPECT_NEAR(Crossings(low, 0, low.size()), 640, 8) << "0.8 times the pitch";
  EXPECT_NEAR(Crossings(high, 0, high.size()), 960, 8) << "1.2 times the pitch";
  EXPECT_EQ(sdl::RenderSound(def, 1), mid) << "the same every time";
  float peak = 0;
  for (float s : mid) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 0.8f, 0.01f);

  const sdl::SoundDef sweep = OneSound("sound S\n  sine freq=200 to=800 attack=0 decay=0 sustain=1 hold=1 release=0\n");
  const auto s = sdl::RenderSound(sweep, 0);
  // The sweep covers equal ratios in equal times: 200 * 4^t over one second. Each window is a
  // tenth of the clip, so its middle is 0.05 from an end: about 214 Hz, or 429 crossings, at the
  // start and 746 Hz, or 1493, at the end.
  EXPECT_NEAR(Crossings(s, 0, s.size() / 10), 2 * 200 * std::pow(4.0, 0.05), 30) << "starts low";
  EXPECT_NEAR(Crossings(s, s.size() * 9 / 10, s.size()), 2 * 800 / std::pow(4.0, 0.05), 60) << "ends high";
}

TEST(SynthSound, RepeatedHitsAndALoopsFixedLength) {
  const sdl::SoundDef def = OneSound(
      "sound Steps loop length=0.5\n"
      "  noise freq=4000 volume=0.5 attack=0.001 decay=0.05 release=0 repeat=2 every=0.25\n");
  const auto s = sdl::RenderSound(def, 0);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(sdl::kSynthRate / 2));
  // Each hit lasts 0.051 s, slightly more than one window, and the second starts at 5q. The quiet
  // checks therefore begin at 2q and 7q, clear of the tails. The last hit ends near 0.3 s, so the
  // full 0.5 s comes from the length setting.
  const std::size_t q = s.size() / 10;  // 0.05 s
  EXPECT_GT(Energy(s, 0, q), 1.0) << "first step";
  EXPECT_LT(Energy(s, 2 * q, 4 * q), 1e-6) << "quiet between steps";
  EXPECT_GT(Energy(s, 5 * q, 6 * q), 1.0) << "second step at 0.25 s";
  EXPECT_LT(Energy(s, 7 * q, 10 * q), 1e-6);
}

TEST(SynthMusic, NotesLandOnTheirBeatsAndTheClipLoopsExactly) {
  // The number after the slash divides a whole note of four beats, so A4/2 and R/2 take two beats
  // each, and the bare A5 takes one. The second voice rests for only four beats, which must not
  // cut the clip below five.
  const sdl::MusicFile f = sdl::ParseMusicFile(
      "music Tune tempo=120\n"
      "  voice sine volume=0.5 attack=0.001 decay=0 sustain=1 release=0.001\n"
      "    A4/2 R/2 | A5\n"
      "  voice sine volume=0.5\n"
      "    R/1\n",
      "t.notes");
  ASSERT_TRUE(f.errors.empty()) << f.errors.front();
  const sdl::MusicDef& m = f.clips.front();
  EXPECT_FLOAT_EQ(m.Seconds(), 2.5f) << "five beats at 120 a minute";
  const auto s = sdl::RenderMusic(m);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(sdl::kSynthRate * 5 / 2));
  // At 120 a minute a beat is half a second of samples. The windows below stay a fraction of a
  // beat inside each note, so that attack, release and the change of note don't disturb the
  // counts.
  const std::size_t beat = sdl::kSynthRate / 2;
  EXPECT_NEAR(Crossings(s, beat / 4, beat * 7 / 4), 880, 10) << "A4 for two beats";
  EXPECT_LT(Energy(s, 2 * beat + beat / 8, 4 * beat), 1e-6) << "the rest";
  EXPECT_NEAR(Crossings(s, 4 * beat + beat / 8, 5 * beat - beat / 8), 1760, 20) << "A5";
}

TEST(SynthText, NoteNames) {
  EXPECT_FLOAT_EQ(sdl::NoteFrequency("A4"), 440.0f);
  EXPECT_NEAR(sdl::NoteFrequency("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(sdl::NoteFrequency("F#3"), 185.0f, 0.01f);
  EXPECT_FLOAT_EQ(sdl::NoteFrequency("Bb2"), sdl::NoteFrequency("A#2"));
  // Zero is the error value. A name needs a capital letter from A to G and a single octave digit,
  // and octave 9 is refused.
  for (const char* bad : {"H4", "A", "A44", "a4", "A9", ""}) EXPECT_EQ(sdl::NoteFrequency(bad), 0.0f) << bad;
}

TEST(SynthText, SoundFileErrorsNameTheLineAndSkipOnlyTheBrokenSound) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string good = "sound Good\n  sine freq=440\n";
  const Case cases[] = {
      {"sound A\n  sine freq=abc\n", "t.synth:2: 'freq' needs a number, got 'abc'"},
      {"sound A\n  sine pitch=3\n", "t.synth:2: unknown key 'pitch'"},
      {"sound A\n  sine freq\n", "t.synth:2: expected key=value, got 'freq'"},
      {"sound A\n  organ freq=440\n", "t.synth:2: expected 'sound' or a wave"},
      {"sound A\n", "t.synth:1: sound 'A' has no layers"},
      {"  sine freq=440\n", "t.synth:1: a layer before any 'sound'"},
      {"sound A variations=0\n  sine\n", "t.synth:1: 'variations' must be 1 to 16"},
      {"sound A bouncy\n  sine\n", "t.synth:1: unknown sound setting 'bouncy'"},
      {"sound A\n  sine lowpass=0\n", "t.synth:2: 'lowpass' must be in (0, 1]"},
      {"sound A\n  sine freq=-5\n", "t.synth:2: 'freq' must be between 0 and 20000 Hz"},
      {"sound A\n  sine decay=-1\n", "t.synth:2: 'decay' cannot be negative"},
      {"sound A\n  sine hold=31\n", "t.synth:2: a sound layer longer than 30 seconds"},
      {"sound\n", "t.synth:1: sound needs a name"},
  };
  for (const Case& c : cases) {
    // The good sound follows the broken text, so finding it alone proves that the parser dropped
    // the bad sound and recovered at the next header.
    const sdl::SoundFile f = sdl::ParseSoundFile(c.text + good, "t.synth");
    ASSERT_FALSE(f.errors.empty()) << c.text;
    // rfind from position 0 matches only a prefix, so a message may carry more detail after the
    // expected text. Only the first error is compared.
    EXPECT_EQ(f.errors.front().rfind(c.error, 0), 0u) << "got " << f.errors.front();
    ASSERT_EQ(f.sounds.size(), 1u) << c.text;
    EXPECT_EQ(f.sounds.front().name, "Good");
  }
  const sdl::SoundFile dup = sdl::ParseSoundFile(good + good, "t.synth");
  ASSERT_EQ(dup.errors.size(), 1u);
  EXPECT_EQ(dup.errors[0], "t.synth:3: sound 'Good' is already defined on line 1");
}

TEST(SynthText, MusicFileErrorsNameTheLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  // In the last case a whole note at tempo 20 lasts 12 seconds, so ten notes would just fill the
  // 120 allowed and more must fail.
  const Case cases[] = {
      {"music A\n  voice sine\n    C4 X9\n", "t.notes:3: 'X9' is not a note"},
      {"music A\n  voice sine\n    C4/3\n", "t.notes:3: bad length in 'C4/3'"},
      {"music A\n    C4\n", "t.notes:2: notes before any 'voice'"},
      {"music A\n  voice\n", "t.notes:2: voice needs a wave"},
      {"music A tempo=5\n  voice sine\n    C4\n", "t.notes:1: 'tempo' must be 20 to 400"},
      {"music A\n  voice sine\n", "t.notes:1: music 'A' has no notes"},
      {"  voice sine\n", "t.notes:1: expected 'music' first"},
      {"music A tempo=20\n  voice sine\n    C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 "
       "C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 C1/1 "
       "C1/1 C1/1 C1/1 C1/1\n",
       "t.notes:1: music 'A' is longer than 120 seconds"},
  };
  for (const Case& c : cases) {
    const sdl::MusicFile f = sdl::ParseMusicFile(c.text + "music Good\n  voice sine\n    C4\n", "t.notes");
    ASSERT_FALSE(f.errors.empty()) << c.text;
    EXPECT_EQ(f.errors.front().rfind(c.error, 0), 0u) << "got " << f.errors.front();
    ASSERT_FALSE(f.clips.empty()) << c.text;
    // Only the last clip is checked here; unlike the sound test, this one doesn't require the
    // broken clip to be gone.
    EXPECT_EQ(f.clips.back().name, "Good");
  }
}

// The shipped files define every sound group the game plays and every playlist clip.
TEST(ShippedAudio, DefinesEveryGroupAndClip) {
  const std::string dir = std::string(SDL_DEFAULT_ASSETS_DIR) + "/audio/";
  // A file that can't be opened reads as empty text, so it shows up below as missing names.
  auto read = [](const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string s;
    if (!f) return s;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
    return s;
  };
  const sdl::SoundFile sounds = sdl::ParseSoundFile(read(dir + "sounds.synth"), "sounds.synth");
  for (const auto& e : sounds.errors) ADD_FAILURE() << e;
  std::set<std::string> names;
  for (const auto& s : sounds.sounds) names.insert(s.name);
  // Extra sounds are allowed here, whereas the clip names at the end must match their set exactly.
  for (const char* group : {"Click", "UISelect", "Footsteps", "SwitchItem", "GetItem", "SwordSlash", "ReleaseArrow",
                            "Push", "Pull", "Transfer", "Goal", "Victory", "Hurt", "Death", "Trap", "DoorOpen", "Undo",
                            "LevelInFirst", "LevelIn", "LevelOut", "SceneTransition", "LevelClear", "GetClearFlag",
                            "GetCrownFlag", "LevelUnlock", "ZoneUnlock", "DiscoverSecret", "HintMessage", "Typewriter"}) {
    EXPECT_TRUE(names.count(group)) << group;
  }
  for (const auto& s : sounds.sounds) {
    if (s.name == "Footsteps") {
      EXPECT_TRUE(s.loop) << "one walking voice, stopped when the walk ends";
      EXPECT_GT(s.variations, 1);
    }
  }

  const sdl::MusicFile music = sdl::ParseMusicFile(read(dir + "music.notes"), "music.notes");
  for (const auto& e : music.errors) ADD_FAILURE() << e;
  std::set<std::string> clips;
  for (const auto& c : music.clips) {
    clips.insert(c.name);
    // Every voice of a clip ends on the same beat, or the loop would drift.
    for (const auto& v : c.voices) {
      // Sums one voice and converts beats to seconds: 16 beats at tempo 120 would be 8 seconds.
      float beats = 0;
      for (const auto& n : v.notes) beats += n.beats;
      EXPECT_FLOAT_EQ(beats * 60.0f / c.tempo, c.Seconds()) << c.name;
    }
  }
  EXPECT_EQ(clips, (std::set<std::string>{"MapEarly", "MapMiddle", "MapLate", "LevelNormal", "LevelSecret"}));
}

TEST(SynthWav, HeaderAndSamples) {
  // Three samples of two bytes follow a 44-byte header. The RIFF size at offset 4 leaves out the
  // first 8 bytes, hence 36 + 6, and offset 40 holds the data size.
  const auto wav = sdl::EncodeWav({0.0f, 1.0f, -1.0f}, 22050);
  ASSERT_EQ(wav.size(), 44u + 6u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(wav[4] | (wav[5] << 8), 36 + 6);
  EXPECT_EQ(wav[24] | (wav[25] << 8), 22050 & 0xffff);
  EXPECT_EQ(wav[40], 6);
  EXPECT_EQ(wav[46] | (wav[47] << 8), 32767);
  // Full scale is symmetric, so -1 becomes -32767, not -32768. The cast restores the sign, as the
  // two bytes joined in an int give 32769.
  EXPECT_EQ(static_cast<std::int16_t>(wav[48] | (wav[49] << 8)), -32767);
}
