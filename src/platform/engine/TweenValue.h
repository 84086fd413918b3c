#pragma once
// Tweens of one value reached through a getter and a setter, or straight on a transform: floats,
// ints, vectors (optionally on chosen axes only), colours; and offset paths (shakes, punches)
// around the value they start from.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/TweenCore.h"
#include "platform/engine/TweenPaths.h"

namespace engine::detail {

inline float MixValue(float a, float b, double p) { return static_cast<float>(a + (b - a) * p); }
inline int MixValue(int a, int b, double p) {
  return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * p));
}
inline Vec3 MixValue(Vec3 a, Vec3 b, double p) { return {MixValue(a.x, b.x, p), MixValue(a.y, b.y, p), MixValue(a.z, b.z, p)}; }
inline Color MixValue(Color a, Color b, double p) {
  return {MixValue(a.r, b.r, p), MixValue(a.g, b.g, p), MixValue(a.b, b.b, p), MixValue(a.a, b.a, p)};
}

inline float SnapValue(float v) { return std::round(v); }
inline int SnapValue(int v) { return v; }
inline Vec3 SnapValue(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Color SnapValue(Color c) { return c; }

inline float AddValue(float a, float b) { return a + b; }
inline int AddValue(int a, int b) { return a + b; }
inline Vec3 AddValue(Vec3 a, Vec3 b) { return a + b; }
inline Color AddValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline double Distance(float a, float b) { return std::abs(static_cast<double>(b) - a); }
inline double Distance(int a, int b) { return std::abs(static_cast<double>(b) - a); }
inline double Distance(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
inline double Distance(Color, Color) { return 0; }

// A getter and a setter given by the caller.
template <class T>
struct FunctionAccess {
  std::function<T()> get;
  std::function<void(T)> set;
  T Get() const { return get(); }
  void Set(T v) const { set(v); }
};

// The transform values the manager tweens for itself: reached directly, since a move is made for
// nearly every step of play and two std::functions per move cost more than the move.
enum class TransformValue : std::uint8_t { Position, LocalPosition, LocalScale, EulerAngles, LocalEulerAngles };

struct TransformAccess {
  GameObject* go = nullptr;
  TransformValue value = TransformValue::Position;

  Vec3 Get() const {
    Transform& t = go->transform();
    switch (value) {
      case TransformValue::Position: return t.position();
      case TransformValue::LocalPosition: return t.localPosition;
      case TransformValue::LocalScale: return t.localScale;
      case TransformValue::EulerAngles: return t.eulerAngles();
      case TransformValue::LocalEulerAngles: return t.localEulerAngles;
    }
    return {};
  }

  void Set(Vec3 v) const {
    Transform& t = go->transform();
    switch (value) {
      case TransformValue::Position: t.SetPosition(v); return;
      case TransformValue::LocalPosition: t.localPosition = v; return;
      case TransformValue::LocalScale: t.localScale = v; return;
      case TransformValue::EulerAngles: {
        // Only z is composed through parents (see Transform::eulerAngles).
        Vec3 local = v;
        if (GameObject* p = t.parent()) local.z -= p->transform().eulerAngles().z;
        t.localEulerAngles = local;
        return;
      }
      case TransformValue::LocalEulerAngles: t.localEulerAngles = v; return;
    }
  }
};

template <class T, class Access = FunctionAccess<T>>
class ValueTween final : public TweenCore {
 public:
  ValueTween(Access access, T endValue, double seconds) : access_(std::move(access)), endSetting_(endValue) {
    duration = seconds;
  }

  // Vectors: which axes move (bit 0 x, bit 1 y, bit 2 z); the others keep their live values.
  std::uint8_t axes = 0b111;

  void ApplyFrom(bool isRelative) override {
    if (started() || killed()) return;
    const T now = access_.Get();
    start_ = isRelative ? AddValue(now, endSetting_) : endSetting_;
    end_ = now;
    if constexpr (std::is_same_v<T, Vec3>) start_ = KeepAxes(end_, start_);
    captured_ = true;
    Set(start_);
  }

 protected:
  void Startup() override {
    if (!captured_) {
      start_ = access_.Get();
      end_ = relative ? AddValue(start_, endSetting_) : endSetting_;
      if constexpr (std::is_same_v<T, Vec3>) end_ = KeepAxes(start_, end_);
      captured_ = true;
    }
    if (speedBased && !parent()) duration = duration > 0 ? Distance(start_, end_) / duration : 0;
  }

  void Apply(double c, bool backward, bool /*callbacks*/) override {
    const double f = Fraction(c, backward);
    T v = f >= 1.0 ? end_ : f <= 0.0 ? start_ : MixValue(start_, end_, Evaluate(ease, f));
    if (snapping) v = SnapValue(v);
    Set(v);
  }

 private:
  // base with the moving axes taken from moved.
  Vec3 KeepAxes(Vec3 base, Vec3 moved) const {
    if (axes & 1u) base.x = moved.x;
    if (axes & 2u) base.y = moved.y;
    if (axes & 4u) base.z = moved.z;
    return base;
  }

  void Set(T v) {
    if constexpr (std::is_same_v<T, Vec3>) {
      if (axes != 0b111) v = KeepAxes(access_.Get(), v);
    }
    access_.Set(v);
  }

  Access access_;
  T endSetting_;
  T start_{};
  T end_{};
  bool captured_ = false;
};

// A shake or punch of a transform value: the start value plus an offset path, back on the start
// value at the end.
class PathTween final : public TweenCore {
 public:
  PathTween(TransformAccess access, PathPoints points, double seconds) : access_(access), points_(std::move(points)) {
    duration = seconds;
  }

 protected:
  void Startup() override { start_ = access_.Get(); }

  void Apply(double c, bool backward, bool /*callbacks*/) override {
    const double f = Fraction(c, backward);
    Vec3 v = (f <= 0.0 || f >= 1.0) ? start_ : start_ + SamplePath(points_, Evaluate(ease, f));
    if (snapping) v = SnapValue(v);
    access_.Set(v);
  }

 private:
  TransformAccess access_;
  PathPoints points_;
  Vec3 start_{};
};

}  // namespace engine::detail
