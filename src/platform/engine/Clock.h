#pragma once
// Simulation time. One frame is one fixed 60 Hz step; drawing is decoupled from it.
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;
  // Waits and tween ends are compared with this slack, so that n steps of 1/60 s
  // reach a duration of n/60 s exactly on the n-th step despite rounding.
  static constexpr double kEpsilon = 1e-7;

  // Advances one simulation frame of kFixedStep real seconds.
  void BeginFrame() { Advance(kFixedStep); }
  void Advance(double unscaledDt) {
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
  }
  void CountFixedStep() { ++fixedStepCount_; }

  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double DeltaTime() const { return deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  std::uint64_t FrameCount() const { return frameCount_; }
  std::uint64_t FixedStepCount() const { return fixedStepCount_; }

  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }

  // In instant mode every timed wait and every tween ends at the next step.
  bool InstantMode() const { return instant_; }
  void SetInstantMode(bool on) { instant_ = on; }

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
  std::uint64_t fixedStepCount_ = 0;
  bool instant_ = false;
};

}  // namespace engine
