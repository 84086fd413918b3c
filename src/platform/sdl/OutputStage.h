#pragma once
// The mix's last stage, after every bus: a fixed make-up gain, then a peak limiter that keeps the output
// under its ceiling. The buses follow the player's volume curve, which at the new game's settings leaves
// the effects some 16 dB under full scale; the make-up gain brings that to an ordinary listening level,
// and the limiter catches what the gain would push over (loud settings, many voices at once) instead of
// letting it clip. Instant attack, so no sample passes the ceiling; the gain comes back over the release.
#include <cstddef>
#include <cstdint>

namespace sdl {

class OutputStage {
 public:
  static constexpr float kMakeUpDb = 12.0f;
  static constexpr float kCeilingDb = -1.0f;
  static constexpr float kReleaseSeconds = 0.08f;

  explicit OutputStage(int sampleRate, float makeUpDb = kMakeUpDb, float ceilingDb = kCeilingDb,
                       float releaseSeconds = kReleaseSeconds);

  // One sample at full scale 1.
  float Process(float x);
  // A buffer of the device's signed 16-bit samples, in place.
  void Process(std::int16_t* samples, std::size_t count);

  float gain() const { return gain_; }
  float ceiling() const { return ceiling_; }

 private:
  float gain_;
  float ceiling_;
  float release_;  // the envelope's fall per sample
  float envelope_ = 0.0f;
};

}  // namespace sdl
