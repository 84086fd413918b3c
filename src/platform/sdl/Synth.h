#pragma once
// Sound synthesis from parameters: oscillators (sine, square, triangle, saw, noise) with pitch sweeps,
// vibrato, an attack-decay-sustain-release envelope and a one-pole low-pass filter. Pure, no SDL.
#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  float attack = 0.005f;  // seconds to full level
  float decay = 0.05f;    // seconds from full to the sustain level
  float sustain = 0.0f;   // level held for `hold` seconds
  float hold = 0.0f;
  float release = 0.02f;  // seconds from the sustain level to silence
  float Length() const { return attack + decay + hold + release; }
  // Level at t seconds from the start (0 outside the envelope).
  float At(float t) const;
};

struct SynthLayer {
  Wave wave = Wave::Square;
  float freq = 440.0f;  // Hz at the start
  float to = 0.0f;      // Hz at the end (exponential sweep); 0 keeps freq
  float volume = 0.5f;
  float duty = 0.5f;    // square waves
  float vibratoDepth = 0.0f;  // semitones
  float vibratoRate = 0.0f;   // Hz
  float lowpass = 1.0f;       // 1 passes everything; smaller is duller
  float delay = 0.0f;         // seconds before the layer starts
  int repeat = 1;             // hits of the layer, `every` seconds apart
  float every = 0.0f;
  Envelope envelope;
};

struct SoundDef {
  std::string name;
  bool loop = false;
  int variations = 1;
  float spread = 0.0f;  // variations spread their pitch over ±spread
  float length = 0.0f;  // 0: as long as the layers need; a loop's period otherwise
  std::vector<SynthLayer> layers;
  int line = 0;
};

struct MusicNote {
  float freq = 0.0f;  // 0 for a rest
  float beats = 1.0f;
};

struct MusicVoice {
  SynthLayer sound;  // wave, volume, duty, vibrato, low-pass and envelope shape of every note
  std::vector<MusicNote> notes;
};

struct MusicDef {
  std::string name;
  float tempo = 100.0f;  // quarter notes per minute
  std::vector<MusicVoice> voices;
  int line = 0;
  float Seconds() const;
};

inline constexpr int kSynthRate = 22050;
// No sound runs longer than this (its layers' delays, repeats and envelopes, or its set length).
inline constexpr float kMaxSoundSeconds = 30.0f;

// The samples (-1..1, mono) of one variation; deterministic for a given definition and variation.
std::vector<float> RenderSound(const SoundDef& def, int variation, int sampleRate = kSynthRate);
// One pass of the clip, exactly Seconds() long so that it loops without a seam.
std::vector<float> RenderMusic(const MusicDef& def, int sampleRate = kSynthRate);

// Mono 16-bit PCM in a WAV container, for libraries that load sounds from memory.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate = kSynthRate);

}  // namespace sdl
