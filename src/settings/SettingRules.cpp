/*
 * Pure arithmetic that turns presses and slider positions into valid settings and display values.
 * Non-finite input gets a fixed result instead of spreading.
 */
#include "settings/SettingRules.h"

#include <algorithm>
#include <cmath>

namespace SettingRules {
namespace {
// Far below a step, far above float rounding of sums of steps.
constexpr float kSnap = 1e-4f;
}  // namespace

float StepVolume(float value, float inputValue) {
  if (!std::isfinite(value)) value = kMaxVolume;
  float next = value + (inputValue > 0.0f ? kVolumeOffset : -kVolumeOffset);
  next = std::clamp(next, kMinVolume, kMaxVolume);
  // Ten steps span the range (0.01 + 10 * 0.099 = 1.0), but float sums miss the ends slightly;
  // snapping lets VolumeChanged see no change there.
  if (next - kMinVolume < kSnap) next = kMinVolume;
  if (kMaxVolume - next < kSnap) next = kMaxVolume;
  return next;
}

bool VolumeChanged(float before, float after) { return std::fabs(before - after) > kSnap * 0.5f; }

int GetConvertedVolumeNumber(float value) {
  if (!std::isfinite(value)) return 0;
  // 0.0099 is a hundredth of the range, so 0.505 gives 50.
  const float n = std::nearbyint((value - kMinVolume) / 0.0099f);  // the default rounding mode: halves to even
  return static_cast<int>(std::clamp(n, 0.0f, 100.0f));
}

int StepScreenSetting(int index, bool toNext) {
  if (toNext) return index < kFullScreenIndex ? index + 1 : index;
  return index > 0 ? index - 1 : index;
}

std::string ScreenSettingText(int index) {
  if (index < 0 || index >= kFullScreenIndex) return {};
  return "X" + std::to_string(index + 1);
}

// Rounds to nearest, so 2.9 gives 3, not 2.
int SliderIndex(float value) { return std::isfinite(value) ? static_cast<int>(std::lround(value)) : 0; }

}  // namespace SettingRules
