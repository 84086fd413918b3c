/*
 * Turns elapsed time into a cycle index and a time inside that cycle, then moves the tween there,
 * applying and reporting each cycle end it crosses. Step and Complete drive top-level tweens,
 * while SeekInParent and RewindInParent place a child on its sequence's timeline. All but the
 * rewind call BeginRun first, since start values and length are fixed there, and all four share
 * MoveTo. A callback may kill, restart or complete the tween that is running it, so these methods
 * keep a copy of serial_ and stop once Interrupted sees a change.
 */
#include "platform/engine/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/TweenSequence.h"

namespace engine::detail {

namespace {
constexpr double kEps = Clock::kEpsilon;
}

void TweenCore::SetTarget(GameObject* go) {
  target_ = go ? go->weak_from_this() : std::weak_ptr<GameObject>{};
  targetObject_ = go;
  hasTarget_ = go != nullptr;
}

bool TweenCore::Matches(TweenKey key) const {
  if (key.kind() == TweenKey::Kind::Pointer && hasTarget_ && key.ptr() == targetObject_) return true;
  return id.Matches(key);
}

bool TweenCore::ParentPlaying() const { return parent_->playing(); }

int TweenCore::EffectiveLoops() const {
  if (loops == 0) return 1;
  if (loops < 0) return parent_ ? 1 : -1;  // a sequence cannot wait for an endless child
  return loops;
}

double TweenCore::MeasureLength() {
  const double d = CycleDuration();
  return d > 0 ? d : 0;  // negative and NaN lengths count as zero
}

double TweenCore::Fraction(double c, bool backward) {
  const double d = Length();
  // A zero-length cycle counts as fully played, so the tween lands on its end value (fraction 1,
  // or 0 on a yoyo's way back) without a division by zero.
  double f = d > kEps ? c / d : 1.0;
  f = f >= 0.0 ? std::min(f, 1.0) : 0.0;  // NaN too
  return backward ? 1.0 - f : f;
}

bool TweenCore::BeginRun(bool callbacks) {
  // Start values are captured once: ResetProgress clears running_ but not started_, so a restart
  // fires onStart again without reading the target anew.
  if (!started_) {
    started_ = true;
    Startup();
    length_ = MeasureLength();
    lengthKnown_ = true;
  }
  if (!running_ && callbacks) {
    running_ = true;
    if (onStart) onStart();
  }
  return !killed_;
}

void TweenCore::Decompose(double t, std::int64_t& k, double& c) {
  const double d = Length();
  const int n = EffectiveLoops();
  // The exact end belongs to the last cycle, not to the next one. With d = 0.5 and 3 loops, t =
  // 1.5 gives k = 2, c = 0.5; t = 1.2 gives k = 2, c = 0.2.
  if (d <= kEps || (n > 0 && t + kEps >= n * d)) {
    k = n > 0 ? n - 1 : cycle_;
    c = d;
    return;
  }
  double cycles = std::floor((t + kEps) / d);
  if (!(cycles >= 0)) cycles = 0;  // infinite or NaN times
  k = static_cast<std::int64_t>(std::min(cycles, 1e15));
  c = std::clamp(t - static_cast<double>(k) * d, 0.0, d);
  if (!(c >= 0)) c = 0;
}

bool TweenCore::IsEnd(std::int64_t k, double c) {
  const int n = EffectiveLoops();
  return n > 0 && k >= n - 1 && c >= Length();
}

void TweenCore::ApplyAt(double c, bool backward, bool callbacks) {
  if (TargetLost()) return;
  Apply(c, backward, callbacks);
}

void TweenCore::MoveTo(std::int64_t k, double c, bool callbacks) {
  const std::uint32_t serial = serial_;
  const double d = Length();
  if (k > cycle_ || (k == cycle_ && c >= cycleTime_)) {
    // Going from cycle 0 to cycle 2 applies the ends of 0 and 1 and fires onStepComplete twice.
    // The last cycle's step callback comes from Finish, as no later cycle is entered.
    while (cycle_ < k) {
      ApplyAt(d, Backward(cycle_), callbacks);
      ++cycle_;
      cycleTime_ = 0;
      if (callbacks && onStepComplete) onStepComplete();
      if (Interrupted(serial)) return;
      // A Restart loop jumps back to its start value, silently. A yoyo needs no jump, because its
      // next cycle begins where this one ended.
      if (loopType == LoopType::Restart) ApplyAt(0, false, false);
    }
  } else {
    while (cycle_ > k) {
      ApplyAt(0, Backward(cycle_), callbacks);
      --cycle_;
      cycleTime_ = d;
      if (loopType == LoopType::Restart) ApplyAt(d, Backward(cycle_), false);
    }
  }
  if (Interrupted(serial)) return;
  ApplyAt(c, Backward(k), callbacks);
  if (Interrupted(serial)) return;
  cycleTime_ = c;
  if (callbacks && onUpdate) onUpdate();
}

void TweenCore::Finish(bool callbacks) {
  // Set before the callbacks, so that a Restart made inside onComplete clears it and stays in
  // force.
  complete_ = true;
  ++serial_;
  const std::uint32_t serial = serial_;
  if (!callbacks) return;
  if (onStepComplete) onStepComplete();
  if (Interrupted(serial)) return;
  if (onComplete) onComplete();
}

void TweenCore::Step(double dt, bool instant) {
  if (!delayDone_) {
    if (instant || delay <= 0) {
      delayDone_ = true;
    } else {
      delayElapsed_ += dt;
      if (delayElapsed_ + kEps < delay) return;
      // With a delay of 0.6 and steps of 0.25, the third step reaches 0.75 and passes 0.15 on to
      // the tween.
      dt = delayElapsed_ - delay;  // the rest of the frame goes to the tween
      if (!(dt >= kEps)) dt = 0;   // rounding of the summed steps (or a NaN delay), not time
      delayDone_ = true;
    }
  }
  const std::uint32_t serial = serial_;
  if (!BeginRun(true) || Interrupted(serial)) return;
  const double d = Length();
  const int n = EffectiveLoops();
  std::int64_t k = 0;
  double c = 0;
  if (d <= kEps && n < 0) {
    k = cycle_ + 1;  // an endless zero-length loop does one cycle per step
  } else if (instant && n > 0) {
    elapsed_ = n * d;  // the end of the last cycle, as Decompose would find it
    k = n - 1;
    c = d;
  } else {
    if (instant) {
      elapsed_ = static_cast<double>(cycle_ + 1) * d;
    } else {
      elapsed_ += dt;
    }
    Decompose(elapsed_, k, c);
  }
  MoveTo(k, c, true);
  if (Interrupted(serial)) return;
  if (IsEnd(k, c)) Finish(true);
}

void TweenCore::Play() {
  if (!killed_) playing_ = true;
}

void TweenCore::ResetProgress(bool includeDelay) {
  cycle_ = 0;
  cycleTime_ = 0;
  elapsed_ = 0;
  complete_ = false;
  running_ = false;
  // Makes a Step or MoveTo that is still on the call stack give up, or it would write its old
  // position over the reset.
  ++serial_;
  if (includeDelay) {
    delayElapsed_ = 0;
    delayDone_ = false;
  } else {
    delayDone_ = true;
  }
}

void TweenCore::Restart(bool includeDelay) {
  if (killed_ || parent_) return;
  if (started_) ApplyAt(0, false, false);  // values are kept from the first start
  ResetProgress(includeDelay);
  playing_ = true;
}

void TweenCore::Rewind(bool includeDelay) {
  if (killed_ || parent_) return;
  Restart(includeDelay);
  playing_ = false;
}

void TweenCore::Complete() {
  if (killed_ || complete_ || parent_) return;
  const std::uint32_t serial = serial_;
  delayDone_ = true;
  if (!BeginRun(true) || Interrupted(serial)) return;
  const double d = Length();
  const int n = EffectiveLoops();
  const std::int64_t k = n > 0 ? n - 1 : cycle_;  // an endless tween ends its current cycle
  MoveTo(k, d, true);
  if (Interrupted(serial)) return;
  elapsed_ = static_cast<double>(k + 1) * d;
  Finish(true);
}

void TweenCore::MarkKilled() {
  if (killed_) return;
  killed_ = true;
  OnKilled();
}

void TweenCore::SeekInParent(double t, bool callbacks) {
  const std::uint32_t serial = serial_;
  if (!BeginRun(callbacks) || Interrupted(serial)) return;
  std::int64_t k = 0;
  double c = 0;
  Decompose(t, k, c);
  // A parent that plays on past this child's end keeps finding the same k and c, so onUpdate does
  // not repeat. The first placement goes through even at 0, because applied_ is still false.
  if (applied_ && k == cycle_ && c == cycleTime_) return;
  applied_ = true;
  MoveTo(k, c, callbacks);
  if (Interrupted(serial)) return;
  if (IsEnd(k, c)) {
    if (!complete_) Finish(callbacks);
  } else {
    complete_ = false;
  }
}

void TweenCore::RewindInParent(bool callbacks) {
  // A child the timeline has not reached has nothing to undo, and its target is left alone.
  if (!applied_) return;
  MoveTo(0, 0, callbacks);
  applied_ = false;
  running_ = false;
  complete_ = false;
}

}  // namespace engine::detail
