#pragma once
// PLACEHOLDER: replaced by the UI module.
namespace engine {
class Clock;
class UIViewService {
 public:
  explicit UIViewService(const Clock& clock) : clock_(&clock) {}
  void Advance() {}
 private:
  const Clock* clock_;
};
}  // namespace engine
