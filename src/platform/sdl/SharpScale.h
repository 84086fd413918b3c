#pragma once
// The sharp scale of the software path, in one pass: the picture a whole-number enlargement followed by one
// smooth (bilinear) reduction would give, worked out straight from the small picture. A window pixel that
// lies inside one source pixel's enlarged block takes that pixel; only one that straddles the edge of two
// blocks is a blend of those two. So no enlarged picture is ever made: two window rows of scratch instead
// of a picture several times the window's size, and a copy for most window rows. 32-bit pixels, all four
// channels blended alike. Pure, no SDL.
#include <cstdint>
#include <vector>

namespace sdl {

class SharpScaler {
 public:
  // The tables for one pair of sizes and one enlargement; cheap to call again with the same sizes.
  void Prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int enlarge);
  // Writes dstWidth by dstHeight pixels at dst; nothing when Prepare was not given usable sizes.
  void Scale(const std::uint32_t* src, int srcPitchBytes, std::uint32_t* dst, int dstPitchBytes);

 private:
  // One axis: each destination pixel's first source pixel, and the weight (0 to 256) of the next one.
  struct Tap {
    int first = 0;
    int weight = 0;
  };
  static void Build(std::vector<Tap>& taps, int src, int dst, int enlarge);
  void ScaleRow(const std::uint32_t* in, std::uint32_t* out) const;

  int srcWidth_ = 0;
  int srcHeight_ = 0;
  int enlarge_ = 0;
  std::vector<Tap> across_;
  std::vector<Tap> down_;
  std::vector<std::uint32_t> rowA_;  // a source row scaled across, and the row after it
  std::vector<std::uint32_t> rowB_;
};

}  // namespace sdl
