/*
 * Simulates a scene load by comparing the game clock with a fixed duration; no scene is actually
 * loaded, only the requested index is recorded.
 */
#include "play/SceneLoading.h"

#include <algorithm>

#include "platform/engine/Clock.h"

namespace {

class TimedLoad : public AsyncSceneLoad {
 public:
  TimedLoad(const engine::Clock& clock, double seconds) : clock_(&clock), start_(clock.Time()), seconds_(seconds) {}
  bool IsDone() const override { return allowSceneActivation && Loaded(); }
  float Progress() const override {
    if (IsDone()) return 1.0f;
    // A zero duration counts as loaded, avoiding a division by zero. One second into a two-second
    // load gives 0.5, shown as 0.45.
    const double f = seconds_ <= 0 ? 1.0 : (clock_->Time() - start_) / seconds_;
    return static_cast<float>(std::clamp(f, 0.0, 1.0) * 0.9);
  }

 private:
  bool Loaded() const { return clock_->Time() - start_ + engine::Clock::kEpsilon >= seconds_; }
  const engine::Clock* clock_;
  double start_;
  double seconds_;
};

}  // namespace

std::shared_ptr<AsyncSceneLoad> HeadlessSceneLoader::LoadSceneAsync(int buildIndex) {
  loadedBuildIndices.push_back(buildIndex);
  return std::make_shared<TimedLoad>(*clock_, loadSeconds_);
}
