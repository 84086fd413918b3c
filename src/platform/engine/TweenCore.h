#pragma once
// The timing of one tween or sequence: delay, cycles (loops), direction and completion.
// Subclasses say what a point of a cycle means for their target (TweenValue.h, TweenSequence.h).
// Owned by the TweenManager; game code holds Tween handles (Tween.h), never these.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Easing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TweenId.h"

namespace engine {

enum class LoopType : std::uint8_t { Restart, Yoyo };

class TweenManager;

namespace detail {

class SequenceCore;

class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;
  // Tweens come from the block pool: steady play starts and drops several every action.
  static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
  static void operator delete(void* core, std::size_t bytes) noexcept { pool::Free(core, bytes); }

  // Settings; changed through the handle before the tween starts.
  Ease ease = kDefaultEase;
  double duration = 0;  // one cycle; a speed (units per second) while speedBased and not started
  double delay = 0;
  int loops = 1;        // -1 loops forever; 0 counts as 1
  LoopType loopType = LoopType::Restart;
  bool snapping = false;
  bool relative = false;
  bool autoKill = true;
  bool unscaledTime = false;
  bool speedBased = false;
  TweenId id;
  std::function<void()> onStart;         // each time it begins to run, after its delay
  std::function<void()> onUpdate;        // after every change of its value
  std::function<void()> onStepComplete;  // at the end of every cycle
  std::function<void()> onComplete;

  void SetTarget(GameObject* go);
  // A string key matches the id; an object key matches the id or the target object.
  bool Matches(TweenKey key) const;
  // The target object is gone: the tween must not touch it again. (Checked every frame and before
  // every apply, so without locking the weak reference.)
  bool TargetLost() const { return hasTarget_ && (target_.expired() || targetObject_->IsDestroyed()); }

  bool killed() const { return killed_; }
  bool complete() const { return complete_; }
  bool playing() const {
    if (killed_ || complete_) return false;
    return parent_ ? ParentPlaying() : playing_;
  }
  bool started() const { return started_; }
  SequenceCore* parent() const { return parent_; }
  std::int64_t completedLoops() const { return complete_ ? cycle_ + 1 : cycle_; }
  double elapsed() const { return elapsed_; }
  int EffectiveLoops() const;
  // One cycle; a sequence lays out its children to know it.
  virtual double CycleDuration() { return duration; }
  // CycleDuration, never negative or NaN. Fixed once started (a sequence takes no children then),
  // so it is kept from the start.
  double Length() { return lengthKnown_ ? length_ : MeasureLength(); }

  // Top-level control (a sequence drives its children itself; these ignore nested tweens).
  void Step(double dt, bool instant);
  void Play();
  void Pause() { playing_ = false; }
  void Restart(bool includeDelay);
  void Rewind(bool includeDelay);  // back to the start, paused
  void Complete();
  void MarkKilled();
  // Value tweens: start from the given end value and go to the current one, applied at once.
  virtual void ApplyFrom(bool /*isRelative*/) {}

 protected:
  virtual void Startup() {}
  // Puts the target at time c of a cycle (0..CycleDuration), mirrored on a yoyo's way back.
  virtual void Apply(double c, bool backward, bool callbacks) = 0;
  virtual void OnKilled() {}
  // Time fraction of point c of a cycle, mirrored on the way back; 0 and 1 exactly at the ends.
  double Fraction(double c, bool backward);

 private:
  friend class SequenceCore;
  friend class engine::TweenManager;

  // Driven by a parent sequence: t is the local time in [0, span].
  void SeekInParent(double t, bool callbacks);
  // The parent's timeline went back to (or before) this child's start.
  void RewindInParent(bool callbacks);

  bool ParentPlaying() const;
  double MeasureLength();
  bool BeginRun(bool callbacks);
  void Decompose(double t, std::int64_t& k, double& c);
  bool IsEnd(std::int64_t k, double c);
  void MoveTo(std::int64_t k, double c, bool callbacks);
  void ApplyAt(double c, bool backward, bool callbacks);
  bool Backward(std::int64_t k) const { return loopType == LoopType::Yoyo && (k % 2) == 1; }
  void Finish(bool callbacks);
  void ResetProgress(bool includeDelay);
  bool Interrupted(std::uint32_t serial) const { return killed_ || serial != serial_; }

  std::weak_ptr<GameObject> target_;
  GameObject* targetObject_ = nullptr;
  bool hasTarget_ = false;
  SequenceCore* parent_ = nullptr;

  bool playing_ = true;
  bool killed_ = false;
  bool complete_ = false;
  bool started_ = false;  // start values captured
  bool running_ = false;  // onStart fired since the last (re)start
  bool applied_ = false;  // nested: placed on the parent's timeline since its last rewind
  bool delayDone_ = false;
  bool lengthKnown_ = false;  // length_ holds Length: set once Startup is done
  double length_ = 0;
  double delayElapsed_ = 0;
  double elapsed_ = 0;     // time played, without the delay (top level)
  std::int64_t cycle_ = 0;  // index of the current cycle
  double cycleTime_ = 0;
  std::uint32_t serial_ = 0;  // bumped by restart and completion, so loops notice a callback that did either
  std::uint32_t slot_ = 0;    // where the manager keeps it
  bool nests_ = false;        // a sequence: killing it kills its children too
};

}  // namespace detail
}  // namespace engine
