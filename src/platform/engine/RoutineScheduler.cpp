/*
 * Owns the running routines as a list of tasks and moves each from one wait to the next. Start
 * runs a routine to its first wait; afterwards AdvanceFrame and AdvanceFixedWaits look at the
 * innermost coroutine's WaitState and call Resume when it is over. Ended tasks lose their
 * coroutine frame first and their list entry only in SweepEnded, so the index loops stay valid
 * while routines start or stop others.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/Clock.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->scheduler = this;
  task->root = routine.Release();
  task->current = task->root;
  task->root.promise().task = task.get();
  // The step below may start routines and reallocate tasks_; the task itself does not move.
  RoutineTask* raw = task.get();
  tasks_.push_back(std::move(task));
  Resume(*raw);
  return RoutineHandle{raw->id};
}

void RoutineScheduler::Finish(RoutineTask& task) {
  task.finished = true;
  if (task.resuming) {
    task.stopRequested = true;  // destroyed once its current step returns
    return;
  }
  if (task.root) {
    // Emptied before destroy, so destructors in the frame that call back into the scheduler find
    // no root to destroy twice.
    auto root = std::exchange(task.root, {});
    task.current = {};
    root.destroy();
    swept_ = false;
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->id == handle.id && !tasks_[i]->finished) {
      Finish(*tasks_[i]);
      return;
    }
  }
}

void RoutineScheduler::StopAll(Component* owner) {
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->owner == owner && !tasks_[i]->finished) Finish(*tasks_[i]);
  }
}

void RoutineScheduler::StopEverything() {
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (!tasks_[i]->finished || tasks_[i]->root) {
      tasks_[i]->resuming = false;
      Finish(*tasks_[i]);
    }
  }
  tasks_.clear();
}

// An id that was swept, or was never given out, counts as not running; this ends a WaitForRoutine
// on it.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& t : tasks_) {
    if (t->id == handle.id) return !t->finished;
  }
  return false;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

bool RoutineScheduler::Ready(const RoutineTask& task) const {
  const WaitState& w = task.current.promise().wait;
  const std::uint64_t frame = clock_->FrameCount();
  switch (w.kind) {
    case WaitKind::None:
      return true;
    case WaitKind::NextFrame:
      // Strictly greater: a wait armed in frame 10 ends in frame 11 at the earliest, even one of
      // zero seconds.
      return frame > w.armedFrame;
    case WaitKind::ScaledTime:
      return frame > w.armedFrame && clock_->Time() + Clock::kEpsilon >= w.until;
    case WaitKind::RealTime:
      return frame > w.armedFrame && clock_->UnscaledTime() + Clock::kEpsilon >= w.until;
    case WaitKind::FixedStep:
      return false;  // resumed only in the fixed phase
    case WaitKind::Condition:
      return frame > w.armedFrame && w.predicate(w.context);
  }
  return false;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.resuming = true;
  // One call can cross several levels, since a child that ends passes control to its parent.
  task.current.resume();
  task.resuming = false;
  std::exception_ptr error;
  if (task.root && task.root.done()) {
    // Copied out before the root's promise is destroyed, and rethrown only when the task's state
    // is settled.
    error = task.root.promise().error;
    task.finished = true;
  }
  if (task.finished && task.root) {
    auto root = std::exchange(task.root, {});
    task.current = {};
    root.destroy();
    swept_ = false;
  }
  if (error) std::rethrow_exception(error);
}

void RoutineScheduler::AdvanceFrame() {
  // Index loop: routines started while resuming are appended and have already run to their first wait.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.finished || !task.current) continue;
    if (Ready(task)) Resume(task);
  }
}

void RoutineScheduler::AdvanceFixedWaits() {
  // Cleared first, so that afterwards it tells whether a resumed routine armed a new wait, perhaps
  // at an index already passed.
  fixedArmed_ = false;
  bool waiting = false;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.finished || !task.current) continue;
    const WaitState& w = task.current.promise().wait;
    if (w.kind != WaitKind::FixedStep) continue;
    // Armed at step 7, a wait ends at count 8; a routine that waits again is then armed at 8 and
    // needs 9.
    if (clock_->FixedStepCount() > w.armedFixedStep) {
      Resume(task);
    } else {
      waiting = true;
    }
  }
  // Left set if a routine threw: the ones after it were not looked at.
  if (!waiting && !fixedArmed_) fixedWaits_ = false;
}

void RoutineScheduler::SweepEnded() {
  swept_ = true;
  // A task stopped during its own step is finished but still has its root, so it stays until
  // Resume has destroyed the frame.
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished && !t->root; });
}

}  // namespace engine
