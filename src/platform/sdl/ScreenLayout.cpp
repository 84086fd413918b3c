/*
 * Works out how a low-resolution canvas is placed in a window, in plain integer and floating-point
 * arithmetic with no state. LetterboxRect builds on IntegerScale, and PresentCanvas starts from
 * both and switches to a fractional fit only when the whole-number scale leaves too much of the
 * window unused.
 */
#include "platform/sdl/ScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ScreenShapeRules.h"

namespace sdl {

PixelSize ReferenceResolution(int screenWidth, int screenHeight) {
  // The rule belongs to the game's layout; the canvas follows it.
  const ScreenShapeRules::ReferencePixels r = ScreenShapeRules::ReferenceResolutionFor(screenWidth, screenHeight);
  return {r.x, r.y};
}

// Integer division rounds each side down and the smaller one wins: 240 by 426 in 1080 by 1920
// gives min(4, 4) = 4.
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
    // The clamp keeps at least one pixel when a very flat or narrow window would round a side to
    // 0.
    w = std::clamp(static_cast<int>(std::lround(canvas.width * f)), 1, window.width);
    h = std::clamp(static_cast<int>(std::lround(canvas.height * f)), 1, window.height);
  }
  return {(window.width - w) / 2, (window.height - h) / 2, w, h};
}

// For 240 by 426 in 900 by 1700 the whole scale is 3 and fills 720 / 900 = 0.8 of the width, under
// 0.85. The fit is then 3.75, giving 900 by 1597 at (0, 51).
CanvasPresentation PresentCanvas(PixelSize canvas, PixelSize window, bool wholePixelsOnly) {
  CanvasPresentation out;
  out.rect = LetterboxRect(canvas, window);
  const int whole = IntegerScale(canvas, window);
  if (out.rect.width <= 0 || whole < 1) return out;  // smaller than the canvas: shrunk, as before
  out.enlarge = whole;
  const bool tall = window.height > window.width;
  const double fill = tall ? static_cast<double>(canvas.width * whole) / window.width
                           : static_cast<double>(canvas.height * whole) / window.height;
  if (wholePixelsOnly || fill >= kWholeScaleFill) return out;
  const double f = std::min(static_cast<double>(window.width) / canvas.width, static_cast<double>(window.height) / canvas.height);
  const int w = std::clamp(static_cast<int>(std::floor(canvas.width * f)), 1, window.width);
  const int h = std::clamp(static_cast<int>(std::floor(canvas.height * f)), 1, window.height);
  out.rect = {(window.width - w) / 2, (window.height - h) / 2, w, h};
  // The fractional fit lies below whole + 1, so the smooth step always reduces: in that example,
  // from 4 times down to 3.75.
  out.enlarge = whole + 1;
  out.smooth = true;
  return out;
}

}  // namespace sdl
