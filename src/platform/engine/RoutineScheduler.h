#pragma once
// Runs the routines of a scene: resumes each whose wait is over, once per frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class Clock;

struct RoutineTask {
  static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
  static void operator delete(void* task, std::size_t bytes) noexcept { pool::Free(task, bytes); }

  std::uint64_t id = 0;
  Component* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  Routine::Handle root;
  Routine::Handle current;  // innermost running child
  bool finished = false;
  bool stopRequested = false;
  bool resuming = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(&clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  // Frame phase: resumes routines waiting for a frame, a time or a condition.
  void AdvanceFrame();
  // After the physics step: resumes routines waiting for it.
  void AdvanceFixedStep() {
    if (fixedWaits_) AdvanceFixedWaits();
  }
  // Drops finished and stopped routines; called at the end of a frame.
  void Sweep() {
    if (!swept_) SweepEnded();
  }

  const Clock& GetClock() const { return *clock_; }

 private:
  bool Ready(const RoutineTask& task) const;
  void Resume(RoutineTask& task);
  void Finish(RoutineTask& task);
  void AdvanceFixedWaits();
  void SweepEnded();
  friend void detail::ArmWait(Routine::Handle h, WaitKind kind, double seconds);

  const Clock* clock_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::uint64_t nextId_ = 1;
  bool swept_ = true;       // no task has ended since the last Sweep
  bool fixedWaits_ = false;  // a routine may wait for the physics step (false: none does)
  bool fixedArmed_ = false;  // such a wait was armed during the fixed phase
};

}  // namespace engine
