#pragma once
// The screen-shape rules of the pixel-art layout, as pure functions shared by the game and the front end:
// the low reference resolution that keeps whole pixels, and which title picture fits the shape.
#include <cmath>
#include <cstdint>

namespace ScreenShapeRules {

struct ReferencePixels {
  int x = 240;
  int y = 426;
  constexpr bool operator==(const ReferencePixels&) const = default;
};

// 240 wide for shapes at least as tall as 9:16 (height rounded down to even), otherwise 426 high (width
// rounded up to even). A degenerate screen gets the upright default.
inline ReferencePixels ReferenceResolutionFor(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return {};
  // Single precision on purpose: 9:16 must compare equal exactly as the shape test was tuned on.
  const float w = static_cast<float>(screenWidth);
  const float h = static_cast<float>(screenHeight);
  const float r = w / h;
  if (r == 0.5625f) return {240, 426};
  if (r < 0.5625f) return {240, static_cast<int>(h / w * 240.0f) & ~1};
  int x = static_cast<int>(std::ceil(w / h * 426.0f));
  if (x % 2 != 0) ++x;
  return {x, 426};
}

// Width over height in hundredths, from the exact fraction, ties to the even hundredth.
inline std::int64_t AspectInHundredths(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 0;
  const std::int64_t n = std::int64_t{screenWidth} * 100;
  const std::int64_t d = screenHeight;
  std::int64_t q = n / d;
  const std::int64_t twice = (n % d) * 2;
  if (twice > d || (twice == d && q % 2 != 0)) ++q;
  return q;
}

// The narrow title is for shapes up to 0.65 after rounding, so 0.65 itself stays narrow.
inline bool UsesNarrowTitle(int screenWidth, int screenHeight) {
  return AspectInHundredths(screenWidth, screenHeight) <= 65;
}

}  // namespace ScreenShapeRules
