#pragma once
// Tweens: values that change over time on the engine's frames.
//
//   auto& tweens = engine().tweens();
//   tweens.Move(gameObject(), {3, 0, 0}, 0.15).SetEase(Ease::OutSine).OnComplete([this] { Arrived(); });
//   Sequence s = tweens.CreateSequence();
//   s.Append(tweens.Move(a, pa, 0.2)).Join(tweens.Move(b, pb, 0.2)).AppendInterval(0.5).AppendCallback(fn);
//   co_await WaitForCompletion(s);
//
// A tween starts at the first Advance after it is created (components' updates come before the
// tweens in a frame, routines after), so a 0.15 s tween made in a routine lands on its end value
// nine frames later. Handles are checked by generation: a handle of a killed tween does nothing.
// Options are set right after creation, before the tween's first Advance.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TweenCore.h"
#include "platform/engine/TweenId.h"
#include "platform/engine/TweenPaths.h"

namespace engine {

class CanvasGroup;
class Clock;
class GameObject;
class Random;
class TweenManager;

namespace detail {
enum class TransformValue : std::uint8_t;
}  // namespace detail

// Identity and control of a tween or a sequence.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Alive: not killed (a completed tween kept with SetAutoKill(false) stays active).
  bool IsActive() const { return Core() != nullptr; }
  // Active, not paused and not complete (true during its delay).
  bool IsPlaying() const {
    const detail::TweenCore* c = Core();
    return c && c->playing();
  }
  bool IsComplete() const {
    const detail::TweenCore* c = Core();
    return c && c->complete();
  }
  std::int64_t CompletedLoops() const;
  // Time played, without the delay.
  double Elapsed() const;
  // One cycle, or every cycle (negative when it loops forever).
  double Duration(bool includeLoops = true) const;

  // Tweens inside a sequence follow the sequence and ignore these.
  void Play() const;
  void Pause() const;
  void TogglePause() const;
  // Back to the start values captured when it first started, then plays.
  void Restart(bool includeDelay = true) const;
  // Back to the start and paused.
  void Rewind(bool includeDelay = true) const;
  // Jumps to the end (of the current cycle when it loops forever) and runs its callbacks.
  void Complete() const;
  void Kill(bool complete = false) const;

  bool operator==(const TweenHandle&) const = default;

 protected:
  friend class TweenManager;
  friend class Sequence;
  TweenHandle(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
      : manager_(manager), slot_(slot), generation_(generation) {}
  inline detail::TweenCore* Core() const;

  TweenManager* manager_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Chainable options; each does nothing on a dead handle.
template <class Self>
class TweenOptions : public TweenHandle {
 public:
  TweenOptions() = default;
  TweenOptions(const TweenHandle& h) : TweenHandle(h) {}

  Self& SetEase(Ease e) { return Edit([&](detail::TweenCore& c) { c.ease = e; }); }
  Self& SetDelay(double seconds) { return Edit([&](detail::TweenCore& c) { c.delay = seconds; }); }
  // count -1 loops forever.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    return Edit([&](detail::TweenCore& c) {
      c.loops = count;
      c.loopType = type;
    });
  }
  // Values are rounded to whole units.
  Self& SetSnapping(bool on = true) { return Edit([&](detail::TweenCore& c) { c.snapping = on; }); }
  // The end value is taken as an offset from the start value.
  Self& SetRelative(bool on = true) { return Edit([&](detail::TweenCore& c) { c.relative = on; }); }
  // Value tweens: go from the given end value to the current one; the start is applied at once.
  Self& From(bool isRelative = false) { return Edit([&](detail::TweenCore& c) { c.ApplyFrom(isRelative); }); }
  // Kept tweens stay after completing, so they can be restarted.
  Self& SetAutoKill(bool on) { return Edit([&](detail::TweenCore& c) { c.autoKill = on; }); }
  Self& SetId(TweenKey key) { return Edit([&](detail::TweenCore& c) { c.id = TweenId(key); }); }
  // Once the target object is destroyed the tween is killed at the next Advance.
  Self& SetTarget(GameObject* go) { return Edit([&](detail::TweenCore& c) { c.SetTarget(go); }); }
  // Runs on real time, unaffected by the time scale.
  Self& SetUnscaled(bool on = true) { return Edit([&](detail::TweenCore& c) { c.unscaledTime = on; }); }
  // Value tweens at the top level: the duration is a speed in units per second.
  Self& SetSpeedBased(bool on = true) { return Edit([&](detail::TweenCore& c) { c.speedBased = on; }); }
  Self& OnStart(std::function<void()> f) { return Edit([&](detail::TweenCore& c) { c.onStart = std::move(f); }); }
  Self& OnUpdate(std::function<void()> f) { return Edit([&](detail::TweenCore& c) { c.onUpdate = std::move(f); }); }
  Self& OnStepComplete(std::function<void()> f) {
    return Edit([&](detail::TweenCore& c) { c.onStepComplete = std::move(f); });
  }
  Self& OnComplete(std::function<void()> f) {
    return Edit([&](detail::TweenCore& c) { c.onComplete = std::move(f); });
  }

 private:
  template <class F>
  Self& Edit(F&& f) {
    if (detail::TweenCore* c = Core()) f(*c);
    return static_cast<Self&>(*this);
  }
};

class Tween : public TweenOptions<Tween> {
 public:
  Tween() = default;
  Tween(const TweenHandle& h) : TweenOptions(h) {}
};

// Children must be fresh tweens (not yet advanced); they are then driven by the sequence only.
// Nothing can be added once the sequence has started.
class Sequence : public TweenOptions<Sequence> {
 public:
  Sequence() = default;

  Sequence& Append(const TweenHandle& t);
  // Starts with the last appended, joined or inserted child.
  Sequence& Join(const TweenHandle& t);
  Sequence& Insert(double atSeconds, const TweenHandle& t);
  Sequence& AppendInterval(double seconds);
  Sequence& PrependInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> f);
  Sequence& InsertCallback(double atSeconds, std::function<void()> f);

 private:
  friend class TweenManager;
  explicit Sequence(const TweenHandle& h) : TweenOptions(h) {}
};

class TweenManager {
 public:
  explicit TweenManager(const Clock& clock);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Frame phases, called by Engine::Frame.
  void Advance();
  void Sweep() {  // frees killed tweens
    if (dirty_) SweepDirty();
  }
  void KillAll(bool complete);

  // Transform tweens (the object is the target). World and local position, single axes.
  Tween Move(GameObject& go, Vec3 end, double duration, bool snapping = false);
  Tween MoveX(GameObject& go, float end, double duration, bool snapping = false);
  Tween MoveY(GameObject& go, float end, double duration, bool snapping = false);
  Tween MoveZ(GameObject& go, float end, double duration, bool snapping = false);
  Tween LocalMove(GameObject& go, Vec3 end, double duration, bool snapping = false);
  Tween LocalMoveX(GameObject& go, float end, double duration, bool snapping = false);
  Tween LocalMoveY(GameObject& go, float end, double duration, bool snapping = false);
  Tween LocalMoveZ(GameObject& go, float end, double duration, bool snapping = false);
  Tween Scale(GameObject& go, Vec3 end, double duration);
  Tween Scale(GameObject& go, float end, double duration);
  // Euler angles in degrees, interpolated as numbers (no shortest way round).
  Tween Rotate(GameObject& go, Vec3 endEuler, double duration);
  Tween LocalRotate(GameObject& go, Vec3 endEuler, double duration);

  // Shakes of the local position, rotation or scale: vibrato swings per second, each turned by up to
  // randomness degrees from the opposite of the last; ends exactly on the start value. Random numbers
  // come from random, or from the object's engine.
  Tween ShakePosition(GameObject& go, double duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true, Random* random = nullptr);
  Tween ShakeRotation(GameObject& go, double duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true, Random* random = nullptr);
  Tween ShakeScale(GameObject& go, double duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true, Random* random = nullptr);
  // Punches: out to start + punch and back, swinging past the start by elasticity (0..1).
  Tween PunchPosition(GameObject& go, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1,
                      bool snapping = false);
  Tween PunchScale(GameObject& go, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
  Tween PunchRotation(GameObject& go, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);

  // Alpha and colour of anything with a `color` (sprite renderers, images, texts).
  template <class C>
    requires requires(C& c) {
      c.color.a;
      c.gameObject();
    }
  Tween Fade(C& c, float endAlpha, double duration) {
    C* p = &c;
    return ToFloat([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, endAlpha, duration)
        .SetTarget(&c.gameObject());
  }
  Tween Fade(CanvasGroup& group, float endAlpha, double duration);
  template <class C>
    requires requires(C& c) {
      c.color.a;
      c.gameObject();
    }
  Tween ColorTo(C& c, Color end, double duration) {
    C* p = &c;
    return ToColor([p] { return p->color; }, [p](Color v) { p->color = v; }, end, duration)
        .SetTarget(&c.gameObject());
  }

  // Value tweens through a getter and a setter; no target unless SetTarget is called.
  Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float end, double duration);
  Tween ToInt(std::function<int()> get, std::function<void(int)> set, int end, double duration);
  Tween ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, double duration);
  Tween ToColor(std::function<Color()> get, std::function<void(Color)> set, Color end, double duration);

  Sequence CreateSequence();

  // By id (top-level tweens only). An object key also matches the tweens whose target it is.
  // IsTweening: an active tween exists (playing, when alsoPlaying).
  bool IsTweening(TweenKey key, bool alsoPlaying = false) const;
  int PlayingCount(TweenKey key) const;
  // Each returns how many tweens it reached.
  int Kill(TweenKey key, bool complete = false);
  int Complete(TweenKey key);
  int Restart(TweenKey key, bool includeDelay = true);
  int Rewind(TweenKey key, bool includeDelay = true);
  int Pause(TweenKey key);
  int Play(TweenKey key);

  // Active top-level tweens and sequences.
  std::size_t ActiveCount() const;

 private:
  friend class TweenHandle;
  friend class Sequence;
  struct Slot {
    std::unique_ptr<detail::TweenCore> tween;
    std::uint32_t generation = 1;
  };

  detail::TweenCore* Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    if (s.generation != generation || !s.tween || s.tween->killed()) return nullptr;
    return s.tween.get();
  }
  TweenHandle Add(std::unique_ptr<detail::TweenCore> core);
  void KillCore(detail::TweenCore& core, bool complete);
  void SweepDirty();
  Tween Vec3Tween(GameObject& go, detail::TransformValue value, Vec3 end, double duration, std::uint8_t axes,
                  bool snapping);
  Tween OffsetPathTween(GameObject& go, detail::TransformValue value, PathPoints points, double duration,
                        bool snapping);
  template <class F>
  int ForEach(TweenKey key, F&& f);

  const Clock* clock_;
  // Before the slots, so that they outlive the tweens' destructors.
  std::vector<std::uint32_t> killedSlots_;  // killed since the last Sweep, when freeAll_ is not set
  std::vector<std::uint32_t> freeing_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> topLevel_;  // slots advanced by the manager, in creation order
  bool dirty_ = false;                   // something was killed or nested since the last Sweep
  bool freeAll_ = false;                 // a sequence was killed: look for killed tweens in every slot
};

// Handles are asked every frame (a routine awaiting a tween asks twice).
inline detail::TweenCore* TweenHandle::Core() const { return manager_ ? manager_->Resolve(slot_, generation_) : nullptr; }

// Resumes the routine in the frame the tween completes or is killed.
struct WaitForCompletion {
  TweenHandle tween;
  explicit WaitForCompletion(const TweenHandle& t) : tween(t) {}
  bool Done() const { return !tween.IsActive() || tween.IsComplete(); }
  bool await_ready() const { return Done(); }
  void await_suspend(Routine::Handle h) {
    detail::ArmCondition(h, [](void* self) { return static_cast<WaitForCompletion*>(self)->Done(); }, this);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
