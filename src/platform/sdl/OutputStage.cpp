/*
 * Amplifies samples and holds peaks under a ceiling. The envelope carries over between calls, so a
 * stream must be processed in order.
 */
#include "platform/sdl/OutputStage.h"

#include <algorithm>
#include <cmath>

namespace sdl {

OutputStage::OutputStage(int sampleRate, float makeUpDb, float ceilingDb, float releaseSeconds)
    : gain_(std::pow(10.0f, makeUpDb / 20.0f)),
      ceiling_(std::pow(10.0f, ceilingDb / 20.0f)),
      release_(std::exp(-1.0f / (std::max(1e-4f, releaseSeconds) * static_cast<float>(std::max(1, sampleRate))))) {}

float OutputStage::Process(float x) {
  const float y = x * gain_;
  const float level = std::fabs(y);
  // Jumps up at once with a loud sample and otherwise decays by release_, falling to about 37%
  // after releaseSeconds.
  envelope_ = std::max(level, envelope_ * release_);
  // The envelope is never below the sample, so the reduced sample is never above the ceiling.
  return envelope_ > ceiling_ ? y * (ceiling_ / envelope_) : y;
}

void OutputStage::Process(std::int16_t* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const float y = Process(static_cast<float>(samples[i]) / 32768.0f);
    // A full-scale 1.0 rounds to 32768, one more than 16 bits hold, so it becomes 32767.
    samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(y * 32768.0f), -32768L, 32767L));
  }
}

}  // namespace sdl
