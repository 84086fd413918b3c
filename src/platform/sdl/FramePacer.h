#pragma once
// Holds the drawing loop to a target frame rate without vertical sync: sleeps most of the remaining time,
// then waits out the last fraction, so frames start on an even beat. A late frame starts the beat anew
// instead of rushing to catch up.
#include <cstdint>

namespace sdl {

class FramePacer {
 public:
  explicit FramePacer(int targetFps = 60);
  // 0 or less: no waiting at all.
  void SetTargetFrameRate(int fps);
  int targetFrameRate() const { return fps_; }
  // Waits for the end of this frame's slot; returns the real seconds since the previous call.
  double Wait();

  // The next deadline after one that was reached at `now` (in counter ticks): pure, for tests.
  static std::uint64_t NextDeadline(std::uint64_t deadline, std::uint64_t now, std::uint64_t period);

 private:
  int fps_ = 60;
  std::uint64_t frequency_ = 1;
  std::uint64_t deadline_ = 0;
  std::uint64_t last_ = 0;
};

}  // namespace sdl
