#pragma once
// The player's settings as values: their ranges, one keyboard or pad step of each, and the numbers
// and texts the options screens show for them. Pure functions, so every edge is testable alone.
#include <string>

namespace SettingRules {

// Volumes are linear; the options never go below kMinVolume, so a bus is never fully silent.
constexpr float kMinVolume = 0.01f;
constexpr float kMaxVolume = 1.0f;
constexpr float kVolumeOffset = 0.099f;  // one step: a tenth of the range

// One step of a volume: up for a positive input, down otherwise, clamped to the range. A value that
// lands within rounding of an end is put on the end, so repeated steps reach it exactly.
float StepVolume(float value, float inputValue);
// Whether two volumes differ by more than float rounding (a step at an end is no change).
bool VolumeChanged(float before, float after);
// The number shown for a volume: (value - 0.01) / 0.0099 rounded, halves to even; 0 to 100.
int GetConvertedVolumeNumber(float value);

// Screen settings: 0 to 3 are windows of kBaseWidth x kBaseHeight times index + 1; 4 is full screen.
constexpr int kFullScreenIndex = 4;
constexpr int kBaseWidth = 480;
constexpr int kBaseHeight = 270;
// Next adds one, previous takes one; no wrap-around.
int StepScreenSetting(int index, bool toNext);
// "X1" to "X4" for the windows; empty for full screen, which shows its translated label.
std::string ScreenSettingText(int index);

// The translation keys of the shown texts.
constexpr const char* kFullScreenKey = "FullScreen";
constexpr const char* kHighKey = "High";
constexpr const char* kLowKey = "Low";
constexpr const char* kOnKey = "On";
constexpr const char* kOffKey = "Off";
inline const char* FrameRateKey(bool isHigh) { return isHigh ? kHighKey : kLowKey; }
inline const char* OnOffKey(bool isOn) { return isOn ? kOnKey : kOffKey; }

// A whole-number slider's value as an index, and a 0/1 slider as a flag.
int SliderIndex(float value);
inline bool SliderFlag(float value) { return SliderIndex(value) == 1; }

}  // namespace SettingRules
