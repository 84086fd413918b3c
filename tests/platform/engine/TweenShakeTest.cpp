/*
 * Covers shake and punch tweens at two levels. The path functions are tested alone first: they
 * turn duration, strength and vibrato into a list of offsets that begins and ends at zero, and
 * sampling blends between neighbours. Engine tests then play such paths on a transform and require
 * it to return to its exact starting value. Randomness comes from a seeded generator, so equal
 * seeds must give equal paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenPaths.h"

using namespace engine;

TEST(TweenShake, PathStepsFollowVibratoPerSecondWithAFloorOfTwo) {
  struct Case {
    double duration;
    int vibrato;
    int steps;
  };
  // The count is duration times vibrato, rounded down: 0.25 * 50 = 12.5 gives 12. Anything below
  // two, including zero and negative products, becomes 2, which leaves room for one point between
  // the resting ends.
  const Case cases[] = {{0.2, 30, 6}, {0.25, 50, 12}, {0.5, 20, 10}, {0.25, 1, 2}, {0.25, 8, 2}, {0, 10, 2}, {1, -3, 2}};
  for (const Case& c : cases) EXPECT_EQ(PathSteps(c.duration, c.vibrato), c.steps) << c.duration << " s, " << c.vibrato;
}

TEST(TweenShake, ShakePathSwingsSideToSideAndFadesOut) {
  Random rng(7);
  const PathPoints faded = MakeShakePath(0.5, {0.2f, 0.2f, 0}, 20, 50, true, rng);
  // 0.5 * 20 is ten steps, hence eleven points.
  ASSERT_EQ(faded.size(), 11u);
  EXPECT_EQ(faded.front(), Vec3{});
  EXPECT_EQ(faded.back(), Vec3{});
  for (std::size_t i = 1; i + 1 < faded.size(); ++i) {
    EXPECT_LE(std::abs(faded[i].x), 0.2f);
    EXPECT_LE(std::abs(faded[i].y), 0.2f);
    EXPECT_EQ(faded[i].z, 0.0f);
    // Point 0 is the resting position with zero length, so comparing the first swing with it would
    // fail both checks.
    if (i > 1) {
      EXPECT_LT(faded[i].Magnitude(), faded[i - 1].Magnitude()) << "fading at " << i;
      // A negative dot product means the two offsets are more than 90 degrees apart.
      EXPECT_LT(faded[i].x * faded[i - 1].x + faded[i].y * faded[i - 1].y, 0.0f) << "opposite sides at " << i;
    }
  }
  Random rng2(7);
  const PathPoints steady = MakeShakePath(0.5, {0.2f, 0.2f, 0}, 20, 50, false, rng2);
  // The strength of 0.2 on two axes bounds the length of the whole offset, not each axis
  // separately, which would allow about 0.28.
  for (std::size_t i = 1; i + 1 < steady.size(); ++i) EXPECT_NEAR(steady[i].Magnitude(), 0.2f, 1e-6);
}

TEST(TweenShake, ShakePathsAreRepeatableFromTheSeed) {
  // Drawing a path advances its generator, so the repeat needs a second one with the same seed.
  Random r1(3), r2(3), r3(4);
  const auto p1 = MakeShakePath(0.2, {1, 1, 0}, 30, 90, true, r1);
  EXPECT_EQ(p1, MakeShakePath(0.2, {1, 1, 0}, 30, 90, true, r2));
  EXPECT_NE(p1, MakeShakePath(0.2, {1, 1, 0}, 30, 90, true, r3));
}

TEST(TweenShake, PunchPathSwingsBackByItsElasticity) {
  const Vec3 p{0.2f, 0.2f, 0.2f};
  EXPECT_EQ(MakePunchPath(p, 0.25, 1, 0), (PathPoints{{}, p, {}}));
  // Five steps: the size falls by a quarter of the punch each time and every other swing points
  // backwards, scaled by the elasticity. With zero elasticity, as below, those backward swings
  // collapse to the rest point.
  EXPECT_EQ(MakePunchPath(p, 0.5, 10, 1), (PathPoints{{}, p, p * -0.75f, p * 0.5f, p * -0.25f, {}}));
  EXPECT_EQ(MakePunchPath(p, 0.5, 10, 0), (PathPoints{{}, p, {}, p * 0.5f, {}, {}}));
}

TEST(TweenShake, SamplePathInterpolatesAndClamps) {
  const PathPoints pts{{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
  // Each segment takes an equal share of the time whatever its length, so with two segments 0.25
  // is the middle of the first.
  EXPECT_EQ(SamplePath(pts, 0.25), (Vec3{1, 0, 0}));
  EXPECT_EQ(SamplePath(pts, 0.75), (Vec3{1, 2, 0}));
  EXPECT_EQ(SamplePath(pts, -1), (Vec3{0, 0, 0}));
  EXPECT_EQ(SamplePath(pts, 2), (Vec3{0, 4, 0}));
  EXPECT_EQ(SamplePath({}, 0.5), Vec3{});
}

TEST(TweenShake, ShakesEndExactlyWhereTheyStarted) {
  enum Kind { Position, Rotation, Scale };
  for (Kind kind : {Position, Rotation, Scale}) {
    for (bool fadeOut : {true, false}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", fadeOut " << fadeOut);
      Engine e;
      GameObject& go = e.scene().CreateGameObject("o");
      Transform& t = go.transform();
      // The starting values differ from zero and one, so a shake that ended on a default instead
      // of the remembered start would be caught.
      t.localPosition = {0.3f, 0.7f, 0};
      t.localEulerAngles = {0, 0, 12.5f};
      t.localScale = {1.1f, 0.9f, 1};
      // Points into the live transform and so follows each frame, while the start below is a copy.
      Vec3* value = kind == Position ? &t.localPosition : kind == Rotation ? &t.localEulerAngles : &t.localScale;
      const Vec3 start = *value;
      const Vec3 strength{0.2f, 0.2f, 0};
      if (kind == Position) e.tweens().ShakePosition(go, 0.2, strength, 30, 50, false, fadeOut);
      if (kind == Rotation) e.tweens().ShakeRotation(go, 0.2, strength, 30, 50, fadeOut);
      if (kind == Scale) e.tweens().ShakeScale(go, 0.2, strength, 30, 50, fadeOut);
      float furthest = 0;
      // 0.2 s is twelve frames; the last one is kept out of the loop because it must land exactly
      // on the start.
      for (int i = 0; i < 11; ++i) {
        e.Frame();
        furthest = std::max(furthest, Vec3::Distance(*value, start));
        EXPECT_LE(std::abs(value->x - start.x), 0.2f + 1e-6f);
        EXPECT_LE(std::abs(value->y - start.y), 0.2f + 1e-6f);
      }
      EXPECT_GT(furthest, 0.05f) << "it did shake";
      e.Frame();
      EXPECT_EQ(*value, start);
    }
  }
}

TEST(TweenShake, PunchScaleGoesOutAndComesBackToOne) {
  Engine e;
  GameObject& go = e.scene().CreateGameObject("slot");
  e.tweens().PunchScale(go, {0.2f, 0.2f, 0.2f}, 0.25, 1, 0).SetEase(Ease::Linear);
  float peak = 0;
  for (int i = 0; i < 14; ++i) {
    e.Frame();
    peak = std::max(peak, go.transform().localScale.x);
    EXPECT_GE(go.transform().localScale.x, 1.0f) << "no elasticity: never below the start";
  }
  // The top of 1.2 falls at 7.5 frames, between two samples. Frames 7 and 8 both reach about 1.187
  // with the linear ease, hence the lower bound.
  EXPECT_GT(peak, 1.18f);
  e.Frame();
  EXPECT_EQ(go.transform().localScale, (Vec3{1, 1, 1}));
}

TEST(TweenShake, ShakesDrawFromTheEngineGeneratorOrTheOneGiven) {
  auto run = [](std::uint64_t seed, Random* given) {
    Engine e(seed);
    GameObject& go = e.scene().CreateGameObject("o");
    e.tweens().ShakePosition(go, 0.2, {1, 1, 0}, 30, 90, false, true, given);
    // Three of the twelve frames leave the shake under way, where different paths show; run to the
    // end, all of them would be back at the start.
    e.RunFrames(3);
    return go.transform().localPosition;
  };
  EXPECT_EQ(run(5, nullptr), run(5, nullptr));
  EXPECT_NE(run(5, nullptr), run(6, nullptr));
  Random a(9), b(9);
  EXPECT_EQ(run(5, &a), run(6, &b)) << "the given generator, not the engine's";
}
