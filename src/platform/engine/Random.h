#pragma once
// The run's one seeded generator (PCG32), identical on every platform.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x2545F4914F6CDD1DULL) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // [0, 1)
  float Value();
  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max]
  float Range(float min, float max);

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace engine
