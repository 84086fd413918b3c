#pragma once
// Easing curves: pure functions from a time fraction t in [0, 1] to a progress fraction.
// Every curve maps 0 to 0 and 1 to 1; the Back curves overshoot in between.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
};

// The ease of a tween that does not choose one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr double kBackOvershoot = 1.70158;

namespace easing {
double Linear(double t);
double InQuad(double t);
double OutQuad(double t);
double InOutQuad(double t);
double InCubic(double t);
double OutCubic(double t);
double InOutCubic(double t);
double InQuart(double t);
double OutQuart(double t);
double InOutQuart(double t);
double InSine(double t);
double OutSine(double t);
double InOutSine(double t);
double InBack(double t, double overshoot = kBackOvershoot);
double OutBack(double t, double overshoot = kBackOvershoot);
double InOutBack(double t, double overshoot = kBackOvershoot);
}  // namespace easing

// Clamps t to [0, 1] and returns exactly 0 and 1 at the ends, whatever the curve's rounding.
double Evaluate(Ease ease, double t);

}  // namespace engine
