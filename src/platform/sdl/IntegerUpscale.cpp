/*
 * Enlarges an image row by row: WidenRow repeats each pixel sideways, then the finished row is
 * copied downwards. Scales 2 to 4 use a loop with a fixed count, larger ones a general loop, and 1
 * is a plain copy.
 */
#include "platform/sdl/IntegerUpscale.h"

#include <cstring>

namespace sdl {
namespace {

// A fixed scale lets the compiler unroll and vectorise the widening of a row.
template <int S>
void WidenRow(const std::uint32_t* in, int width, std::uint32_t* out) {
  // With S = 3 the pixels A B become A A A B B B, so out needs room for width * S pixels.
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = in[x];
    for (int k = 0; k < S; ++k) out[x * S + k] = p;
  }
}

void WidenRow(const std::uint32_t* in, int width, std::uint32_t* out, int scale) {
  switch (scale) {
    case 2: return WidenRow<2>(in, width, out);
    case 3: return WidenRow<3>(in, width, out);
    case 4: return WidenRow<4>(in, width, out);
    default:
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = in[x];
        for (int k = 0; k < scale; ++k) *out++ = p;
      }
  }
}

}  // namespace

void IntegerUpscale(const std::uint32_t* src, int srcWidth, int srcHeight, int srcPitchBytes, std::uint32_t* dst,
                    int dstPitchBytes, int scale) {
  // Unusable arguments leave dst untouched.
  if (!src || !dst || srcWidth <= 0 || srcHeight <= 0 || scale <= 0) return;
  const auto* srcBytes = reinterpret_cast<const std::uint8_t*>(src);
  auto* dstBytes = reinterpret_cast<std::uint8_t*>(dst);
  const std::size_t rowBytes = static_cast<std::size_t>(srcWidth) * scale * sizeof(std::uint32_t);
  for (int y = 0; y < srcHeight; ++y) {
    // Rows are stepped in bytes because a pitch may include padding. Widening y first keeps the
    // product from overflowing an int.
    const auto* in = reinterpret_cast<const std::uint32_t*>(srcBytes + static_cast<std::ptrdiff_t>(y) * srcPitchBytes);
    std::uint8_t* firstRow = dstBytes + static_cast<std::ptrdiff_t>(y) * scale * dstPitchBytes;
    auto* out = reinterpret_cast<std::uint32_t*>(firstRow);
    if (scale == 1) {
      std::memcpy(out, in, rowBytes);
      continue;
    }
    WidenRow(in, srcWidth, out, scale);
    // Copies rowBytes and not the pitch, so padding in dst is not written.
    for (int k = 1; k < scale; ++k) std::memcpy(firstRow + static_cast<std::ptrdiff_t>(k) * dstPitchBytes, firstRow, rowBytes);
  }
}

}  // namespace sdl
