/*
 * Renders sound and music definitions into float samples and packs samples into WAV bytes.
 * RenderSound and RenderMusic work out the pitch, start and seed of each hit or note and leave the
 * synthesis to AddHit, which mixes by adding. Sums may leave the -1..1 range, so both clamp once,
 * after all mixing. Noise seeds come from fixed arithmetic, which keeps the output repeatable.
 */
#include "platform/sdl/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A small deterministic generator (xorshift) so every run sounds the same.
struct Noise {
  std::uint32_t state;
  // A zero state would stay zero under shifts and xors, so seed 0 is replaced.
  explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

float Oscillator(Wave wave, double phase, float duty, Noise& noise) {
  // Only the fraction counts, so the caller may let phase grow without wrapping it.
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square: return p < duty ? 1.0f : -1.0f;
    // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back; p = 0.25 and p = 0.75 both give 0.
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Noise: return noise.Next();
  }
  return 0.0f;
}

// Adds one hit of a layer into out from sample `start`, at pitch factor `pitch`.
void AddHit(const SynthLayer& layer, const Envelope& env, float pitch, std::size_t start, int rate,
            std::uint32_t seed, std::vector<float>& out) {
  const float length = env.Length();
  const auto n = static_cast<std::size_t>(std::ceil(length * rate));
  // Grown before the frequency check, so a hit that returns early still takes up its time as
  // silence.
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  const double f0 = layer.freq * pitch;
  const double f1 = (layer.to > 0 ? layer.to : layer.freq) * pitch;
  if (!(f0 > 0) || !(f1 > 0)) return;
  Noise noise(seed);
  double phase = 0.0;
  float filtered = 0.0f;
  float held = 0.0f;  // noise is sampled and held at the oscillator's rate, which gives it a pitch
  // Starting at 1 makes the first sample draw a noise value at once.
  double noisePhase = 1.0;
  // The sweep is exponential: the same factor every sample.
  const double step = n > 1 ? std::pow(f1 / f0, 1.0 / static_cast<double>(n - 1)) : 1.0;
  // The last sample lands on f1: 440 to 880 Hz over three samples goes 440, about 622, 880.
  double sweep = f0;
  for (std::size_t i = 0; i < n; ++i, sweep *= step) {
    const double t = static_cast<double>(i) / rate;
    double f = sweep;
    // Depth is in semitones, so 12 swings the pitch by an octave each way.
    if (layer.vibratoDepth != 0.0f) f *= std::pow(2.0, layer.vibratoDepth / 12.0 * std::sin(kTwoPi * layer.vibratoRate * t));
    float s;
    if (layer.wave == Wave::Noise) {
      noisePhase += f / rate;
      if (noisePhase >= 1.0) {
        noisePhase -= std::floor(noisePhase);
        held = noise.Next();
      }
      s = held;
    } else {
      s = Oscillator(layer.wave, phase, layer.duty, noise);
      // Adding up the phase, rather than multiplying frequency by time, keeps the wave from
      // jumping while the pitch moves.
      phase += f / rate;
    }
    // Moves part of the way towards s: with lowpass 0.25, a step from 0 to 1 gives 0.25, then
    // 0.4375.
    filtered += layer.lowpass * (s - filtered);
    out[start + i] += filtered * layer.volume * env.At(static_cast<float>(t));
  }
}

}  // namespace

// Each stage subtracts its length, so t counts from the start of the next one. A stage of zero
// length fails its test, which also avoids dividing by zero.
float Envelope::At(float t) const {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < decay) return 1.0f + (sustain - 1.0f) * (t / decay);
  t -= decay;
  if (t < hold) return sustain;
  t -= hold;
  if (t < release) return sustain * (1.0f - t / release);
  return 0.0f;
}

float MusicDef::Seconds() const {
  float longest = 0.0f;
  for (const auto& v : voices) {
    float beats = 0.0f;
    for (const auto& n : v.notes) beats += n.beats;
    // Voices play together, so the longest sets the length; 8 beats at tempo 120 take 4 seconds.
    longest = std::max(longest, beats);
  }
  return tempo > 0 ? longest * 60.0f / tempo : 0.0f;
}

std::vector<float> RenderSound(const SoundDef& def, int variation, int sampleRate) {
  const int n = std::max(1, def.variations);
  variation = std::clamp(variation, 0, n - 1);
  // Spaces the variations evenly: three with spread 0.1 get the factors 0.9, 1 and 1.1. A single
  // one skips the formula, where n - 1 would be zero.
  const float pitch = n > 1 ? 1.0f + def.spread * (2.0f * variation / (n - 1) - 1.0f) : 1.0f;
  std::vector<float> out;
  std::uint32_t seed = 0x1234567u + static_cast<std::uint32_t>(variation) * 7919u;
  for (const auto& layer : def.layers) {
    for (int hit = 0; hit < std::max(1, layer.repeat); ++hit) {
      // Repeated hits wander a little in pitch, like steps that never land the same way twice.
      Noise jitter(seed + static_cast<std::uint32_t>(hit) * 104729u);
      const float hitPitch = layer.repeat > 1 ? pitch * (1.0f + 0.04f * jitter.Next()) : pitch;
      const auto start = static_cast<std::size_t>(std::lround((layer.delay + hit * layer.every) * sampleRate));
      AddHit(layer, layer.envelope, hitPitch, start, sampleRate, seed + static_cast<std::uint32_t>(hit), out);
    }
    // Moves the seed on so that each layer gets its own noise.
    seed = seed * 1664525u + 1013904223u;
  }
  // A set length cuts off what runs past it, or pads with silence.
  if (def.length > 0.0f) out.resize(static_cast<std::size_t>(std::lround(def.length * sampleRate)), 0.0f);
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

std::vector<float> RenderMusic(const MusicDef& def, int sampleRate) {
  const auto total = static_cast<std::size_t>(std::lround(def.Seconds() * sampleRate));
  std::vector<float> out(total, 0.0f);
  if (def.tempo <= 0) return out;
  const double secondsPerBeat = 60.0 / def.tempo;
  std::uint32_t seed = 0xC0FFEEu;
  std::vector<float> note;
  for (const auto& voice : def.voices) {
    double at = 0.0;
    for (const auto& n : voice.notes) {
      const double seconds = n.beats * secondsPerBeat;
      if (n.freq > 0.0f) {
        // The note's shape fits inside its length: whatever is left after attack, decay and release is held.
        Envelope env = voice.sound.envelope;
        env.hold = std::max(0.0f, static_cast<float>(seconds) - env.attack - env.decay - env.release);
        // If the ramps alone outlast the note, hold is 0 and all three shrink alike: 0.2 seconds
        // of ramps in a 0.1 second note are halved.
        const float scale = std::min(1.0f, static_cast<float>(seconds) / std::max(1e-6f, env.Length()));
        env.attack *= scale;
        env.decay *= scale;
        env.release *= scale;
        SynthLayer layer = voice.sound;
        layer.freq = n.freq;
        layer.to = 0.0f;
        note.clear();
        AddHit(layer, env, 1.0f, 0, sampleRate, seed++, note);
        const auto start = static_cast<std::size_t>(std::lround(at * sampleRate));
        // Rounding can carry the last note past the end of the clip; those samples are dropped.
        for (std::size_t i = 0; i < note.size() && start + i < out.size(); ++i) out[start + i] += note[i];
      }
      at += seconds;
    }
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> wav(44 + static_cast<std::size_t>(dataBytes));
  std::size_t at = 0;
  auto put = [&](std::uint32_t v, int bytes) {
    // Lowest byte first, as WAV requires: 22050 in four bytes is 22 56 00 00 in hex.
    for (int i = 0; i < bytes; ++i) wav[at++] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  auto tag = [&](const char (&t)[5]) {
    for (int i = 0; i < 4; ++i) wav[at++] = static_cast<std::uint8_t>(t[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out the first 8 of the 44 header bytes.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes per second, then bytes per sample, then bits per sample.
  put(static_cast<std::uint32_t>(sampleRate) * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  for (float s : samples) {
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put(static_cast<std::uint16_t>(v), 2);
  }
  return wav;
}

}  // namespace sdl
