#pragma once
// Tweens of one value reached through a getter and a setter: floats, ints, vectors (optionally on
// chosen axes only), colours; and offset paths (shakes, punches) around the value they start from.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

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

template <class T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter get, Setter set, T endValue, double seconds)
      : get_(std::move(get)), set_(std::move(set)), endSetting_(endValue) {
    duration = seconds;
  }

  // Vectors: which axes move (bit 0 x, bit 1 y, bit 2 z); the others keep their live values.
  std::uint8_t axes = 0b111;

  void ApplyFrom(bool isRelative) override {
    if (started() || killed()) return;
    const T now = get_();
    start_ = isRelative ? AddValue(now, endSetting_) : endSetting_;
    end_ = now;
    if constexpr (std::is_same_v<T, Vec3>) start_ = KeepAxes(end_, start_);
    captured_ = true;
    Set(start_);
  }

 protected:
  void Startup() override {
    if (!captured_) {
      start_ = get_();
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
      if (axes != 0b111) v = KeepAxes(get_(), v);
    }
    set_(v);
  }

  Getter get_;
  Setter set_;
  T endSetting_;
  T start_{};
  T end_{};
  bool captured_ = false;
};

// A shake or punch: the start value plus an offset path, back on the start value at the end.
class PathTween final : public TweenCore {
 public:
  using Getter = std::function<Vec3()>;
  using Setter = std::function<void(Vec3)>;

  PathTween(Getter get, Setter set, PathPoints points, double seconds)
      : get_(std::move(get)), set_(std::move(set)), points_(std::move(points)) {
    duration = seconds;
  }

 protected:
  void Startup() override { start_ = get_(); }

  void Apply(double c, bool backward, bool /*callbacks*/) override {
    const double f = Fraction(c, backward);
    Vec3 v = (f <= 0.0 || f >= 1.0) ? start_ : start_ + SamplePath(points_, Evaluate(ease, f));
    if (snapping) v = SnapValue(v);
    set_(v);
  }

 private:
  Getter get_;
  Setter set_;
  PathPoints points_;
  Vec3 start_{};
};

}  // namespace engine::detail
