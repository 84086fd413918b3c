/*
 * Prepare turns the sizes into one table of taps per axis, and Scale applies them: ScaleRow goes
 * across, then each output row is a copy of one such row or a blend of two. Scale has no sizes of
 * its own, so the buffers it is given must match the last Prepare. It also writes the shared rows
 * rowA_ and rowB_, so one scaler cannot run two Scale calls at once.
 */
#include "platform/sdl/SharpScale.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sdl {
namespace {

// a toward b by w / 256, each 8-bit channel on its own (two channels per multiply).
inline std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  // The two weights add up to 256, so a channel's sum is at most 255 * 256 = 65280: it fits 16
  // bits and never carries into its neighbour.
  const std::uint32_t keep = 256 - w;
  const std::uint32_t rb = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const std::uint32_t ga = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ga;
}

}  // namespace

// Example: src 2, dst 3, enlarge 2 give big 4 and den 6. The nums are 1, 9 and 17, so i is 0, 1
// and 2: the first pixel is source 0 alone, the middle one straddles the blocks with weight (3 *
// 256 + 3) / 6 = 128, and the last is source 1 alone.
void SharpScaler::Build(std::vector<Tap>& taps, int src, int dst, int enlarge) {
  taps.assign(static_cast<std::size_t>(dst), Tap{});
  const std::int64_t big = static_cast<std::int64_t>(src) * enlarge;  // the enlarged picture's size
  const std::int64_t den = 2 * static_cast<std::int64_t>(dst);
  for (int d = 0; d < dst; ++d) {
    // The middle of destination pixel d on the enlarged picture, less half a pixel: u = num / den.
    const std::int64_t num = (2 * static_cast<std::int64_t>(d) + 1) * big - dst;
    Tap& t = taps[static_cast<std::size_t>(d)];
    if (num <= 0) continue;  // before the first enlarged pixel's middle: that pixel alone
    const std::int64_t i = num / den;
    // At or past the last enlarged pixel's middle there is no next one. Stopping here also means
    // that a tap with a weight always has a source pixel at first + 1.
    if (i >= big - 1) {
      t.first = src - 1;
      continue;
    }
    t.first = static_cast<int>(i / enlarge);
    // Both enlarged pixels inside one source pixel's block: no blend.
    if ((i + 1) / enlarge == i / enlarge) continue;
    t.weight = static_cast<int>(((num - i * den) * 256 + den / 2) / den);
    // Rounding can reach the full 256: with den 1200 and remainder 1199 it does. That is the next
    // pixel alone, so it is stored as a plain copy.
    if (t.weight >= 256) {
      t.first += 1;
      t.weight = 0;
    }
  }
}

void SharpScaler::Prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight, int enlarge) {
  if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0 || enlarge <= 0) {
    // Zeroed sizes make the next usable call rebuild, and the empty tables make Scale do nothing.
    srcWidth_ = srcHeight_ = enlarge_ = 0;
    across_.clear();
    down_.clear();
    return;
  }
  if (srcWidth == srcWidth_ && srcHeight == srcHeight_ && enlarge == enlarge_ &&
      across_.size() == static_cast<std::size_t>(dstWidth) && down_.size() == static_cast<std::size_t>(dstHeight)) {
    return;
  }
  srcWidth_ = srcWidth;
  srcHeight_ = srcHeight;
  enlarge_ = enlarge;
  Build(across_, srcWidth, dstWidth, enlarge);
  Build(down_, srcHeight, dstHeight, enlarge);
  rowA_.assign(across_.size(), 0);
  rowB_.assign(across_.size(), 0);
}

void SharpScaler::ScaleRow(const std::uint32_t* in, std::uint32_t* out) const {
  const Tap* taps = across_.data();
  const std::size_t n = across_.size();
  for (std::size_t x = 0; x < n; ++x) {
    const Tap t = taps[x];
    const std::uint32_t p = in[t.first];
    // The next pixel is read only when it has a weight; for the last source pixel it would lie
    // past the row.
    out[x] = t.weight == 0 ? p : Blend(p, in[t.first + 1], static_cast<std::uint32_t>(t.weight));
  }
}

void SharpScaler::Scale(const std::uint32_t* src, int srcPitchBytes, std::uint32_t* dst, int dstPitchBytes) {
  if (!src || !dst || across_.empty() || down_.empty()) return;
  const auto* srcBytes = reinterpret_cast<const std::uint8_t*>(src);
  auto* dstBytes = reinterpret_cast<std::uint8_t*>(dst);
  const auto sourceRow = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(srcBytes + static_cast<std::ptrdiff_t>(y) * srcPitchBytes);
  };
  const std::size_t rowBytes = across_.size() * sizeof(std::uint32_t);
  // Which source rows rowA_ and rowB_ hold, scaled across; going down, each is worked out about once.
  int heldA = -1;
  // Both start at -1 on every call, since the source pixels may have changed since the last one.
  int heldB = -1;
  for (std::size_t y = 0; y < down_.size(); ++y) {
    const Tap t = down_[y];
    if (heldA != t.first) {
      if (heldB == t.first) {
        // Going down, the lower row of the last blend often becomes the upper one; swapping the
        // buffers saves scaling it again.
        std::swap(rowA_, rowB_);
        std::swap(heldA, heldB);
      } else {
        ScaleRow(sourceRow(t.first), rowA_.data());
        heldA = t.first;
      }
    }
    auto* out = reinterpret_cast<std::uint32_t*>(dstBytes + static_cast<std::ptrdiff_t>(y) * dstPitchBytes);
    if (t.weight == 0) {
      std::memcpy(out, rowA_.data(), rowBytes);
      continue;
    }
    // Fetched only for a blend, so rows that are copied never pay for a second source row, nor
    // read past the last one.
    if (heldB != t.first + 1) {
      ScaleRow(sourceRow(t.first + 1), rowB_.data());
      heldB = t.first + 1;
    }
    const auto w = static_cast<std::uint32_t>(t.weight);
    const std::uint32_t* a = rowA_.data();
    const std::uint32_t* b = rowB_.data();
    for (std::size_t x = 0; x < across_.size(); ++x) out[x] = Blend(a[x], b[x], w);
  }
}

}  // namespace sdl
