#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color LerpColor(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void ParticleSystem::Play() {
  if (!engine().Presented()) return;
  const auto capacity = static_cast<std::size_t>(std::max(0, settings.capacity));
  if (pool_.size() != capacity) {
    pool_.resize(capacity);
    alive_ = std::min(alive_, capacity);
  }
  playing_ = true;
  elapsed_ = 0.0;
  rateEmitted_ = 0;
  Emit(settings.burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::IsEmitting() const {
  return playing_ && (settings.loop || elapsed_ + Clock::kEpsilon < settings.duration);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  return LerpColor(settings.startColor, settings.endColor, t);
}

void ParticleSystem::Emit(int count) {
  if (count <= 0 || alive_ >= pool_.size()) return;
  const Transform& t = transform();
  const Vec2 origin = t.TransformPoint(Vec3(settings.offset)).xy();
  const float scale = std::fabs(t.lossyScale().x);
  const float lo = std::min(settings.speedMin, settings.speedMax);
  const float hi = std::max(settings.speedMin, settings.speedMax);
  for (int i = 0; i < count && alive_ < pool_.size(); ++i) {
    const float angle = (settings.direction + (random_.Value() - 0.5f) * settings.spread) * kDegToRad;
    const float speed = random_.Range(lo, hi) * scale;
    Particle& p = pool_[alive_++];
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.age = 0.0f;
    p.lifetime = settings.lifetime;
    p.size = settings.size * scale;
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Swap-remove keeps the live ones packed at the front.
  for (std::size_t i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.age += dt;
    // The slack lets a lifetime of n steps end on the n-th step despite the float sum.
    if (p.age + 1e-5f >= p.lifetime) {
      p = pool_[--alive_];
      continue;
    }
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  const bool emitting = IsEmitting();
  elapsed_ += dt;
  if (emitting && settings.rate > 0.0f) {
    // Counted from the start, so the number emitted never drifts with the step's rounding; emission ends
    // exactly at the duration, even inside a step.
    const double t = settings.loop ? elapsed_ : std::min(elapsed_, static_cast<double>(settings.duration));
    const auto due = static_cast<std::int64_t>(std::floor(settings.rate * t + 1e-4));
    Emit(static_cast<int>(std::min<std::int64_t>(due - rateEmitted_, 1 << 20)));
    rateEmitted_ = due;
  }
  if (!IsEmitting() && alive_ == 0) playing_ = false;
}

void ParticleSystem::Update() {
  if (!engine().Presented()) {
    StopUpdates();  // nothing is drawn, and Play throws nothing out
    return;
  }
  Simulate(static_cast<float>(time().DeltaTime()));
}

}  // namespace engine
