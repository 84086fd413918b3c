/*
 * Links awaiting coroutines into a chain of parent and child and records what the innermost one
 * waits for. Awaiting a child stores the parent in the child's promise and points the task's
 * current at the child; when the child ends, control and current go back to the parent. The arm
 * functions only fill the promise's WaitState, which RoutineScheduler later reads through the
 * task's current.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Clock.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->current = p.parent;
    // Returning the handle transfers control straight to the parent without growing the stack.
    return p.continuation;
  }
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  auto& cp = child.promise();
  cp.continuation = parent;
  cp.parent = parent;
  cp.task = parent.promise().task;
  if (cp.task) cp.task->current = child;
  return child;
}

void Routine::ChildAwaiter::await_resume() {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace detail {

void ArmWait(Routine::Handle h, WaitKind kind, double seconds) {
  auto& p = h.promise();
  WaitState& w = p.wait;
  w = WaitState{};
  if (!p.task) {
    w.kind = WaitKind::NextFrame;
    return;
  }
  const Clock& clock = p.task->scheduler->GetClock();
  w.armedFrame = clock.FrameCount();
  w.armedFixedStep = clock.FixedStepCount();
  // In instant mode a timed wait takes one frame, whatever its length.
  if (clock.InstantMode() && (kind == WaitKind::ScaledTime || kind == WaitKind::RealTime)) kind = WaitKind::NextFrame;
  w.kind = kind;
  if (kind == WaitKind::FixedStep) {
    RoutineScheduler& scheduler = *p.task->scheduler;
    scheduler.fixedWaits_ = true;
    scheduler.fixedArmed_ = true;
  }
  // Armed at Time() 2.0 with 0.5 seconds, until becomes 2.5.
  if (kind == WaitKind::ScaledTime) w.until = clock.Time() + seconds;
  if (kind == WaitKind::RealTime) w.until = clock.UnscaledTime() + seconds;
}

void ArmCondition(Routine::Handle h, bool (*predicate)(void*), void* context) {
  // Resets the state and stamps armedFrame; the kind is overwritten below.
  ArmWait(h, WaitKind::NextFrame, 0);
  WaitState& w = h.promise().wait;
  w.kind = WaitKind::Condition;
  w.predicate = predicate;
  w.context = context;
}

}  // namespace detail

bool WaitForRoutine::await_ready() const noexcept { return !routine; }

void WaitForRoutine::await_suspend(Routine::Handle h) {
  auto* task = h.promise().task;
  scheduler = task ? task->scheduler : nullptr;
  // The context is this awaiter, which lives in the suspended coroutine's frame during the wait.
  detail::ArmCondition(
      h,
      [](void* self) {
        auto* w = static_cast<WaitForRoutine*>(self);
        return !w->scheduler || !w->scheduler->IsRunning(w->routine);
      },
      this);
}

}  // namespace engine
