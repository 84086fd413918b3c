#pragma once
// Small square particles thrown out from an object, simulated in world units on the engine clock.
// Play emits the burst at once, then the rate keeps emitting for the duration (or until Stop when looping).
// Particles live in world space: once out, they no longer follow the object. Stop ends emission only;
// what is already out lives its lifetime. The pool is sized on Play, so a running system never allocates.
// Each system draws from its own generator, so effects never shift the game's random sequence.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace engine {

struct ParticleSettings {
  int burstCount = 8;         // emitted by Play
  float rate = 0.0f;          // particles per second while emitting
  float duration = 0.5f;      // seconds of emission after Play, unless looping
  bool loop = false;
  float lifetime = 0.5f;      // seconds
  float speedMin = 1.0f;      // world units per second
  float speedMax = 2.0f;
  float direction = 90.0f;    // degrees, 0 = +x, 90 = up
  float spread = 360.0f;      // degrees of the cone around the direction
  float gravity = 0.0f;       // world units per second squared, pulling down
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float size = 2.0f;          // side of a particle in sprite pixels (16 a unit)
  Vec2 offset{};              // emission point in the object's local space
  int capacity = 64;          // most particles alive at once; more are dropped
};

struct Particle {
  Vec2 position;  // world units
  Vec2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;  // sprite pixels, the emitter's scale included
};

class ParticleSystem : public Component {
 public:
  explicit ParticleSystem(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : random_(seed) {}

  ParticleSettings settings;

  virtual void Play();
  virtual void Stop();
  // True from Play until Stop, or until a non-looping system has finished emitting and its particles are gone.
  virtual bool IsPlaying() const { return playing_; }
  bool IsEmitting() const;
  // Removes every live particle (emission goes on if playing).
  void Clear() { alive_ = 0; }
  void Reseed(std::uint64_t seed) { random_.Seed(seed); }

  std::span<const Particle> particles() const { return {pool_.data(), alive_}; }
  std::size_t AliveCount() const { return alive_; }
  // The particle's colour at its age.
  Color ColorOf(const Particle& p) const;

  // Moves the system by dt seconds (Update does this with the clock's scaled step).
  void Simulate(float dt);

 protected:
  void Update() override;

 private:
  void Emit(int count);

  Random random_;
  std::vector<Particle> pool_;
  std::size_t alive_ = 0;
  bool playing_ = false;
  double elapsed_ = 0.0;          // seconds since Play
  std::int64_t rateEmitted_ = 0;  // particles the rate has owed since Play
};

}  // namespace engine
