/*
 * Maps progress from 0 to 1 onto an eased fraction, with one polynomial, sine or overshooting
 * curve per Ease value. Evaluate holds the ends at 0 and 1 and picks the curve; the curves
 * themselves do not clamp t.
 */
#include "platform/engine/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

double Linear(double t) { return t; }
double InQuad(double t) { return t * t; }
double OutQuad(double t) { return t * (2.0 - t); }
// The second half mirrors the first about the middle: 0.25 gives 0.125 and 0.75 gives 0.875.
double InOutQuad(double t) { return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t); }
double InCubic(double t) { return t * t * t; }
double OutCubic(double t) {
  const double u = 1.0 - t;
  return 1.0 - u * u * u;
}
double InOutCubic(double t) {
  const double u = 1.0 - t;
  return t < 0.5 ? 4.0 * t * t * t : 1.0 - 4.0 * u * u * u;
}
double InQuart(double t) { return t * t * t * t; }
double OutQuart(double t) {
  const double u = 1.0 - t;
  return 1.0 - u * u * u * u;
}
double InOutQuart(double t) {
  const double u = 1.0 - t;
  // The factor 8 makes the halves meet at the middle: 8 * 0.5^4 = 0.5.
  return t < 0.5 ? 8.0 * t * t * t * t : 1.0 - 8.0 * u * u * u * u;
}
double InSine(double t) { return 1.0 - std::cos(t * std::numbers::pi / 2.0); }
double OutSine(double t) { return std::sin(t * std::numbers::pi / 2.0); }
double InOutSine(double t) { return 0.5 * (1.0 - std::cos(t * std::numbers::pi)); }
// For positive s this dips below 0 while t < s / (s + 1): with s = 1, t = 0.25 gives -0.03125.
double InBack(double t, double s) { return t * t * ((s + 1.0) * t - s); }
double OutBack(double t, double s) {
  // Here u runs from -1 to 0, which mirrors InBack: with s = 1, t = 0.75 overshoots to 1.03125.
  const double u = t - 1.0;
  return u * u * ((s + 1.0) * u + s) + 1.0;
}
double InOutBack(double t, double s) {
  const double k = s * 1.525;
  if (t < 0.5) {
    const double u = 2.0 * t;
    return 0.5 * (u * u * ((k + 1.0) * u - k));
  }
  // Shifted so that u runs from -1 to 0; at t = 0.5 both branches give 0.5 whatever k is.
  const double u = 2.0 * t - 2.0;
  return 0.5 * (u * u * ((k + 1.0) * u + k) + 2.0);
}

}  // namespace engine::easing

namespace engine {

double Evaluate(Ease ease, double t) {
  if (!(t > 0.0)) return 0.0;  // also catches NaN
  // Without this the curves would run on past the end: InQuad(2) is 4.
  if (t >= 1.0) return 1.0;
  using namespace easing;
  switch (ease) {
    case Ease::Linear: return Linear(t);
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return OutQuad(t);
    case Ease::InOutQuad: return InOutQuad(t);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return OutCubic(t);
    case Ease::InOutCubic: return InOutCubic(t);
    case Ease::InQuart: return InQuart(t);
    case Ease::OutQuart: return OutQuart(t);
    case Ease::InOutQuart: return InOutQuart(t);
    case Ease::InSine: return InSine(t);
    case Ease::OutSine: return OutSine(t);
    case Ease::InOutSine: return InOutSine(t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return OutBack(t);
    case Ease::InOutBack: return InOutBack(t);
  }
  // Reached only by an Ease value outside the cases, which then moves linearly.
  return t;
}

}  // namespace engine
