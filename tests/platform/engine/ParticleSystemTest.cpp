/*
 * Runs particle systems inside a real engine and checks where particles start, how they move and
 * fade, how many are emitted, and that their randomness is repeatable. A test fills in settings,
 * lets the fixture attach a system to a child object, calls Play and then advances whole frames.
 * Sixty frames make one second of game time, so expected positions and counts follow from simple
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// Owns the engine, and with it the scene that holds the created objects, so the references Make
// returns are good for the length of one test.
struct ParticleFixture : ::testing::Test {
  Engine e;

  // A system on a child object, so the emission point goes through the parent's transform.
  ParticleSystem& Make(const ParticleSettings& s, Vec3 parentAt = {}, Vec3 localAt = {}) {
    GameObject& parent = e.scene().CreateGameObject("Parent");
    parent.transform().localPosition = parentAt;
    GameObject& go = e.scene().CreateGameObject("Effect", &parent);
    go.transform().localPosition = localAt;
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.settings = s;
    return ps;
  }
};

// No speed and ten seconds of life: particles stay put and none expires during the short runs, so
// a count changes through emission alone.
ParticleSettings Still(int burst) {
  ParticleSettings s;
  s.burstCount = burst;
  s.speedMin = s.speedMax = 0.0f;
  s.lifetime = 10.0f;
  return s;
}

}  // namespace

TEST_F(ParticleFixture, BurstLeavesFromTheEmitterAndMovesOnTheScaledClock) {
  ParticleSettings s = Still(3);
  s.speedMin = s.speedMax = 1.0f;
  s.direction = 0.0f;
  s.spread = 0.0f;
  s.offset = {0.0f, 0.5f};
  ParticleSystem& ps = Make(s, {2, 3, 0}, {1, 0, 0});
  ps.Play();
  ASSERT_EQ(ps.AliveCount(), 3u);
  // Parent (2, 3) plus child (1, 0) plus offset (0, 0.5) gives (3, 3.5).
  for (const Particle& p : ps.particles()) EXPECT_EQ(p.position, (Vec2{3.0f, 3.5f}));

  ps.gameObject().transform().localPosition = {5, 5, 0};  // particles already out do not follow
  // One second at speed 1 in direction 0 takes x from 3 to 4, even though the emitter has moved.
  e.RunFrames(60);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.position.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, 3.5f, 1e-4f);
  }
  e.clock().SetTimeScale(0.0);
  e.RunFrames(30);
  EXPECT_NEAR(ps.particles()[0].position.x, 4.0f, 1e-4f) << "a paused clock holds them";
  EXPECT_NEAR(ps.particles()[0].age, 1.0f, 1e-4f);
}

TEST_F(ParticleFixture, GravityPullsDownAndColourFadesOverTheLifetime) {
  ParticleSettings s = Still(1);
  s.gravity = 2.0f;
  s.lifetime = 1.0f;
  s.startColor = {1, 0, 0, 1};
  s.endColor = {0, 0, 1, 0};
  ParticleSystem& ps = Make(s);
  ps.Play();
  e.RunFrames(30);
  ASSERT_EQ(ps.AliveCount(), 1u);
  const Particle& p = ps.particles()[0];
  // Half a second under gravity 2 gives a speed of -1. The fall is about 0.25, and the looser
  // bound of -0.2 leaves room for the way steps are summed. Halfway through its life each colour
  // channel is halfway too.
  EXPECT_NEAR(p.velocity.y, -1.0f, 1e-4f);
  EXPECT_LT(p.position.y, -0.2f);
  const Color c = ps.ColorOf(p);
  EXPECT_NEAR(c.r, 0.5f, 1e-3f);
  EXPECT_NEAR(c.b, 0.5f, 1e-3f);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  // The reference p points into the system's storage, so it is not used after this call, which
  // brings the particle to the end of its life.
  e.RunFrames(30);
  EXPECT_EQ(ps.AliveCount(), 0u) << "gone at the end of its lifetime";
  EXPECT_FALSE(ps.IsPlaying()) << "a finished one-shot stops playing by itself";
}

TEST_F(ParticleFixture, RateEmitsForTheDurationOrUntilStoppedWhenLooping) {
  ParticleSettings s = Still(0);
  s.rate = 30.0f;
  s.duration = 1.0f;
  ParticleSystem& once = Make(s);
  // Make has copied the settings into the first system, so the flag affects the second one alone.
  s.loop = true;
  ParticleSystem& looping = Make(s);
  once.Play();
  looping.Play();
  e.RunFrames(60);
  // Thirty per second for one second. After two seconds the looping system has twice that, while
  // the other stays at 30.
  EXPECT_EQ(once.AliveCount(), 30u);
  e.RunFrames(60);
  EXPECT_EQ(once.AliveCount(), 30u) << "emission ended with the duration";
  EXPECT_FALSE(once.IsEmitting());
  EXPECT_TRUE(once.IsPlaying()) << "still playing while its particles live";
  EXPECT_EQ(looping.AliveCount(), 60u);

  looping.Stop();
  // False at once even with 60 particles out, unlike the system that ran to its end and plays on
  // until they die.
  EXPECT_FALSE(looping.IsPlaying());
  e.RunFrames(30);
  EXPECT_EQ(looping.AliveCount(), 60u) << "stopping ends emission; what is out lives on";
}

TEST_F(ParticleFixture, CapacityCapsEveryBurst) {
  ParticleSettings s = Still(20);
  s.capacity = 5;
  ParticleSystem& ps = Make(s);
  ps.Play();
  EXPECT_EQ(ps.AliveCount(), 5u);
  // An unchanged address after the second Play shows that the full pool was neither reallocated
  // nor grown.
  const Particle* storage = ps.particles().data();
  ps.Play();
  EXPECT_EQ(ps.AliveCount(), 5u);
  EXPECT_EQ(ps.particles().data(), storage) << "playing again reuses the pool";
}

TEST_F(ParticleFixture, TheSameSeedGivesTheSameParticlesAndTheGameRandomIsUntouched) {
  ParticleSettings s;
  s.burstCount = 12;
  s.speedMin = 1.0f;
  s.speedMax = 3.0f;
  s.gravity = 1.0f;
  // Each run has its own engine, and the positions are compared exactly, so one extra or missing
  // random draw would show.
  auto run = [&](Engine& engine, std::uint64_t seed) {
    auto& ps = engine.scene().CreateGameObject("Effect").AddComponent<ParticleSystem>(seed);
    ps.settings = s;
    ps.Play();
    engine.RunFrames(10);
    std::vector<Vec2> at;
    for (const Particle& p : ps.particles()) at.push_back(p.position);
    return at;
  };
  Engine a, b, c, untouched;
  const auto first = run(a, 7);
  EXPECT_EQ(first.size(), 12u);
  EXPECT_EQ(first, run(b, 7));
  EXPECT_NE(first, run(c, 8));
  // Advanced by the same number of frames as engine a, so a difference in the next number could
  // come from the particles alone.
  untouched.RunFrames(10);
  EXPECT_EQ(a.random().NextU32(), untouched.random().NextU32());
}
