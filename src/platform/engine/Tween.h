#pragma once
// PLACEHOLDER: replaced by the tween module.
namespace engine {
class Clock;
class TweenManager {
 public:
  explicit TweenManager(const Clock& clock) : clock_(&clock) {}
  void Advance() {}
  void Sweep() {}
  void KillAll(bool /*complete*/) {}
 private:
  const Clock* clock_;
};
}  // namespace engine
