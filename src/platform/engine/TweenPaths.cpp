/*
 * Builds the offset points of shakes and punches and blends between them on playback. Both
 * builders size their path with PathSteps and fill only the inner points, so the value-initialised
 * ends stay at zero. SamplePath needs nothing but the finished points and a progress value.
 */
#include "platform/engine/TweenPaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Random.h"

namespace engine {

int PathSteps(double duration, int vibrato) {
  // The small nudge keeps rounding from losing a step: 0.29 s at vibrato 100 multiplies to just
  // under 29, which floor alone would turn into 28.
  const double steps = std::floor(std::max(0, vibrato) * std::max(0.0, duration) + 1e-6);
  return steps < 2.0 ? 2 : static_cast<int>(std::min(steps, 10000.0));
}

PathPoints MakeShakePath(double duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                                Random& random) {
  const int n = PathSteps(duration, vibrato);
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  PathPoints points(static_cast<std::size_t>(n) + 1);
  float angle = random.Range(0.0f, 360.0f);
  float depthAngle = random.Range(0.0f, 360.0f);
  for (int i = 1; i < n; ++i) {
    if (i > 1) {
      angle += 180.0f + random.Range(-spread, spread);
      depthAngle += 180.0f + random.Range(-spread, spread);
    }
    const float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    const double a = angle * std::numbers::pi / 180.0;
    const double b = depthAngle * std::numbers::pi / 180.0;
    points[static_cast<std::size_t>(i)] = Vec3{static_cast<float>(std::cos(a)) * strength.x,
                                               static_cast<float>(std::sin(a)) * strength.y,
                                               static_cast<float>(std::cos(b)) * strength.z} *
                                          fade;
  }
  return points;
}

PathPoints MakePunchPath(Vec3 punch, double duration, int vibrato, float elasticity) {
  const int n = PathSteps(duration, vibrato);
  const float back = std::clamp(elasticity, 0.0f, 1.0f);
  PathPoints points(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i < n; ++i) {
    // With n = 4 the decay runs 1, 2/3, 1/3, so elasticity 0.5 gives punch, -1/3 punch, 1/3 punch.
    // PathSteps returns at least 2, which keeps the divisor above zero.
    const float decay = static_cast<float>(n - i) / static_cast<float>(n - 1);
    points[static_cast<std::size_t>(i)] = (i % 2 == 1) ? punch * decay : punch * (-decay * back);
  }
  return points;
}

Vec3 SamplePath(const PathPoints& points, double t) {
  if (points.size() < 2) return points.empty() ? Vec3{} : points.front();
  const double steps = static_cast<double>(points.size() - 1);
  const double x = std::clamp(t, 0.0, 1.0) * steps;
  // At t = 1 the index would be the last point and i + 1 would run past the end; capping it makes
  // u = 1 there, which yields the last point.
  const auto i = std::min(static_cast<std::size_t>(x), points.size() - 2);
  const double u = x - static_cast<double>(i);
  const Vec3 a = points[i];
  const Vec3 b = points[i + 1];
  return a + (b - a) * static_cast<float>(u);
}

}  // namespace engine
