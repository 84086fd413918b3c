/*
 * Each draw steps a 64-bit state and scrambles its old value, so equal seeds and call order repeat
 * results.
 */
#include "platform/engine/Random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  // The set low bit keeps the increment odd, which the full period needs.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

std::uint32_t Random::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift of 32 into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return minInclusive + static_cast<int>(NextU32() % span);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
