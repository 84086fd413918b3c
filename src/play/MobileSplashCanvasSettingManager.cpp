/*
 * Picks a reference size by comparing the screen's shape with 9:16, keeps one side fixed and
 * stretches the other, then hands the result to the canvas scaler.
 */
#include "play/MobileSplashCanvasSettingManager.h"

#include <cmath>

#include "platform/engine/CanvasScaler.h"

ScreenResolution SplashReferenceResolution(int width, int height) {
  constexpr int kWidth = 270;
  constexpr int kHeight = 480;
  if (width <= 0 || height <= 0) return {kWidth, kHeight};
  // Exactly 9:16, compared without rounding.
  const long long w = width, h = height;
  if (w * 16 == h * 9) return {kWidth, kHeight};
  if (w * 16 < h * 9) {
    // Taller screens round down to even: 1080 x 2340 gives 270 x 584.
    int y = static_cast<int>(std::floor(static_cast<double>(h) / w * kWidth));
    return {kWidth, y - y % 2};
  }
  // Wider screens round up to even: 601 x 1000 gives 288.48, then 289, then 290.
  int x = static_cast<int>(std::ceil(static_cast<double>(w) / h * kHeight));
  return {x + x % 2, kHeight};
}

void MobileSplashCanvasSettingManager::DetectDeviceResolution() {
  if (!display) return;
  const ScreenResolution screen = display->CurrentSize();
  const ScreenResolution r = SplashReferenceResolution(screen.width, screen.height);
  UpdateRerenceResolution(r.width, r.height);
}

void MobileSplashCanvasSettingManager::UpdateRerenceResolution(int x, int y) {
  if (canvasScaler) canvasScaler->referenceResolution = {static_cast<float>(x), static_cast<float>(y)};
}
