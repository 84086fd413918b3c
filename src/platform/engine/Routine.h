#pragma once
// Resumable routines: C++20 coroutines driven by the RoutineScheduler once per frame.
//
//   Routine MoveCoroutine() {
//     co_await WaitForSeconds(0.5);
//     co_await WaitUntil([this] { return done; });
//     co_await OtherCoroutine();   // runs the child inline and resumes when it ends
//   }
//
// A routine is owned by a component (Component::StartCoroutine) and is stopped when the
// component is disabled or destroyed. Awaiting a child Routine starts it at once; the
// parent resumes in the same frame the child finishes.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/engine/BlockPool.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineTask;

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledTime, RealTime, FixedStep, Condition };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;                  // ScaledTime / RealTime
  std::uint64_t armedFrame = 0;      // frame in which the wait began
  std::uint64_t armedFixedStep = 0;  // FixedStep
  bool (*predicate)(void*) = nullptr;  // Condition
  void* context = nullptr;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    WaitState wait;
    std::coroutine_handle<> continuation;  // the awaiting parent, if any
    Handle parent;
    RoutineTask* task = nullptr;
    std::exception_ptr error;

    // Frames come from the block pool: every action starts a few routines.
    static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { pool::Free(frame, bytes); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a child routine runs it inline.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
  };
  ChildAwaiter operator co_await() & { return ChildAwaiter{handle_}; }
  ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a routine started with StartCoroutine; stale ids are harmless.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Arms the innermost routine of the task with a wait; used by every awaitable.
void ArmWait(Routine::Handle h, WaitKind kind, double seconds);
void ArmCondition(Routine::Handle h, bool (*predicate)(void*), void* context);
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::ArmWait(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::ArmWait(h, WaitKind::ScaledTime, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::ArmWait(h, WaitKind::RealTime, seconds); }
  void await_resume() const noexcept {}
};

// Resumes right after the next physics step (after its trigger contacts).
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::ArmWait(h, WaitKind::FixedStep, 0); }
  void await_resume() const noexcept {}
};

// Checked once per frame, from the frame after the wait began.
template <class Pred>
struct WaitUntil {
  Pred pred;
  explicit WaitUntil(Pred p) : pred(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    detail::ArmCondition(h, [](void* self) { return static_cast<WaitUntil*>(self)->pred(); }, this);
  }
  void await_resume() const noexcept {}
};

template <class Pred>
struct WaitWhile {
  Pred pred;
  explicit WaitWhile(Pred p) : pred(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    detail::ArmCondition(h, [](void* self) { return !static_cast<WaitWhile*>(self)->pred(); }, this);
  }
  void await_resume() const noexcept {}
};

// Waits for a routine started separately with StartCoroutine.
struct WaitForRoutine {
  RoutineHandle routine;
  RoutineScheduler* scheduler = nullptr;
  explicit WaitForRoutine(RoutineHandle r) : routine(r) {}
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace engine
