#include "platform/sdl/ScreenLayout.h"

#include <algorithm>
#include <cmath>

namespace sdl {

PixelSize ReferenceResolution(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return {240, 426};
  // Single precision on purpose: the shape test must agree with the rounding the layout rule was tuned on.
  const float w = static_cast<float>(screenWidth);
  const float h = static_cast<float>(screenHeight);
  const float r = w / h;
  if (r == 0.5625f) return {240, 426};
  if (r < 0.5625f) {
    int y = static_cast<int>(h / w * 240.0f);
    return {240, y & ~1};
  }
  int x = static_cast<int>(std::ceil(w / h * 426.0f));
  if (x % 2 != 0) ++x;
  return {x, 426};
}

int IntegerScale(PixelSize canvas, PixelSize window) {
  if (canvas.width <= 0 || canvas.height <= 0) return 0;
  return std::max(0, std::min(window.width / canvas.width, window.height / canvas.height));
}

PixelRect LetterboxRect(PixelSize canvas, PixelSize window) {
  if (canvas.width <= 0 || canvas.height <= 0 || window.width <= 0 || window.height <= 0) return {};
  int w = 0;
  int h = 0;
  if (const int s = IntegerScale(canvas, window); s >= 1) {
    w = canvas.width * s;
    h = canvas.height * s;
  } else {
    const double f = std::min(static_cast<double>(window.width) / canvas.width,
                              static_cast<double>(window.height) / canvas.height);
    w = std::clamp(static_cast<int>(std::lround(canvas.width * f)), 1, window.width);
    h = std::clamp(static_cast<int>(std::lround(canvas.height * f)), 1, window.height);
  }
  return {(window.width - w) / 2, (window.height - h) / 2, w, h};
}

}  // namespace sdl
