#pragma once
// A running hash of what a picture is made of, so a frame that would come out as the last one can be told
// before it is drawn. A multiply-xorshift step per value; collisions are vanishingly rare.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sdl {

class FrameHash {
 public:
  void Add(std::uint64_t v) {
    h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xBF58476D1CE4E5B9ull;
    h_ ^= h_ >> 31;
  }
  void Add(int a, int b) {
    Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b));
  }
  void Add(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    Add(std::uint64_t{bits});
  }
  void Add(std::string_view s) {
    std::uint64_t v = 0xCBF29CE484222325ull;  // FNV-1a, then one step
    for (unsigned char c : s) {
      v ^= c;
      v *= 0x100000001B3ull;
    }
    Add(v ^ s.size());
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0x84222325CBF29CE4ull;
};

}  // namespace sdl
