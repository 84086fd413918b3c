/*
 * Runs tweens inside a real engine, one fixed frame at a time, and checks values, callbacks and
 * handle states after exact numbers of frames. The counts rest on 60 steps a second, so 0.1 s is 6
 * frames and 0.15 s is 9. A typical test creates a tween through the manager, runs frames on the
 * engine and then reads the object or local variable the tween writes to. Many getters, setters
 * and callbacks capture locals by reference, so such a tween must not be advanced once its locals
 * are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"

using namespace engine;

namespace {

// Googletest builds a new fixture for each test, so the frame count starts at 0 and no tween
// carries over. The engine has to stay the first member, because the two references below are
// initialised from it in order of declaration.
struct TweenTest : ::testing::Test {
  Engine e;
  TweenManager& tweens = e.tweens();
  GameObject& go = e.scene().CreateGameObject("o");

  Vec3& pos() { return go.transform().localPosition; }
  int frame() const { return static_cast<int>(e.clock().FrameCount()); }
};

// Starts a tween from a routine (after the frame's tweens have advanced) and waits for it.
struct Mover : Component {
  std::vector<std::string> log;
  Tween tween;
  // Takes the target by value: a coroutine keeps a copy of such a parameter, while a reference to
  // a caller's temporary would dangle after the first suspension.
  Routine MoveAndWait(Vec3 to, double seconds) {
    tween = engine().tweens().Move(gameObject(), to, seconds).SetEase(Ease::OutSine);
    log.push_back("start@" + std::to_string(time().FrameCount()));
    co_await WaitForCompletion(tween);
    log.push_back("done@" + std::to_string(time().FrameCount()));
  }
};

}  // namespace

// Nine steps make up 0.15 s, so the value must differ from the target after frame 8 and equal it
// after frame 9. The comparison is exact: start + (target - start) may round to a neighbouring
// float, so the last step has to give the target itself.
TEST_F(TweenTest, OutSineMoveLandsExactlyOnTheFrameItsTimeRunsOut) {
  pos() = {0.1f, 0.2f, 0};
  const Vec3 target{1.3f, -2.7f, 0.4f};
  int completedAt = -1;
  Tween t = tweens.Move(go, target, 0.15).SetEase(Ease::OutSine).OnComplete([&] { completedAt = frame(); });
  e.RunFrames(8);
  EXPECT_NE(pos(), target);
  // Out-sine at 8/9 of the time is sin(80 degrees), about 0.985, so x is about 0.1 + 1.2 * 0.985 =
  // 1.28.
  EXPECT_GT(pos().x, 1.25f) << "out-sine is nearly there after 8 of 9 frames";
  EXPECT_TRUE(t.IsPlaying());
  e.Frame();
  EXPECT_EQ(pos(), target);
  EXPECT_EQ(completedAt, 9);
  EXPECT_FALSE(t.IsActive()) << "auto-killed on completion";
  e.RunFrames(3);
  EXPECT_EQ(pos(), target);
}

TEST_F(TweenTest, RoutineAwaitingATweenResumesInTheFrameItCompletes) {
  auto& m = go.AddComponent<Mover>();
  // Frame 1 has to pass before the routine starts, so that its tween misses that frame's advance.
  // StartCoroutine then runs the routine up to its wait within the call, which is why start@1 is
  // logged at once.
  e.Frame();
  m.StartCoroutine(m.MoveAndWait({2, 3, 0}, 0.15));
  EXPECT_EQ(m.log, (std::vector<std::string>{"start@1"}));
  e.RunFrames(8);
  EXPECT_EQ(m.log.size(), 1u);
  e.Frame();
  EXPECT_EQ(m.log.back(), "done@10") << "made after frame 1's tweens advanced: nine steps, frames 2 to 10";
  EXPECT_EQ(pos(), (Vec3{2, 3, 0}));
}

// A kill ends the wait just as completion does, so code after the co_await can't take for granted
// that the target was reached. The kill comes after frame 3 and the routine picks up in frame 4.
TEST_F(TweenTest, RoutineAwaitingATweenResumesWhenItIsKilled) {
  auto& m = go.AddComponent<Mover>();
  m.StartCoroutine(m.MoveAndWait({2, 3, 0}, 5.0));
  e.RunFrames(3);
  m.tween.Kill();
  e.Frame();
  EXPECT_EQ(m.log.back(), "done@4");
  EXPECT_NE(pos(), (Vec3{2, 3, 0}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
  float a = 0, b = 0;
  tweens.ToFloat([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0);
  tweens.ToFloat([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0).SetEase(Ease::Linear);
  e.RunFrames(30);
  // Half the time has passed: out-quad gives 1 - (1 - 0.5)^2 = 0.75, linear 0.5.
  EXPECT_NEAR(a, 0.75f, 1e-5);
  EXPECT_NEAR(b, 0.5f, 1e-5);
}

// The delay takes 30 frames, and OnStart fires in frame 30, the one that uses it up. The move then
// needs six frames of its own: at frame 35 it is 5/6 through, at frame 36 it lands on 1.
TEST_F(TweenTest, DelayHoldsTheStartAndOnStartFiresWhenItEnds) {
  std::vector<int> starts;
  tweens.LocalMoveX(go, 1.0f, 0.1).SetDelay(0.5).OnStart([&] { starts.push_back(frame()); });
  e.RunFrames(29);
  EXPECT_EQ(pos().x, 0.0f);
  EXPECT_TRUE(starts.empty());
  e.Frame();
  EXPECT_EQ(starts, (std::vector<int>{30}));
  e.RunFrames(5);
  EXPECT_LT(pos().x, 1.0f);
  e.Frame();
  EXPECT_EQ(pos().x, 1.0f) << "0.5 s of delay, then 6 frames";
}

// A cycle of 0.1 s is six frames. A yoyo is on its way back in the second cycle, so frame 9 gives
// 0.5. A restart that reaches a cycle's end with more to come already shows the start of the next
// one, hence 0 at frame 6, while the last cycle stays on the end value, hence 1 at frame 18.
TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Case {
    int loops;
    LoopType type;
    int frames;
    float expected;
    bool complete;
    int steps;
  };
  const Case cases[] = {
      {2, LoopType::Yoyo, 6, 1.0f, false, 1},      {2, LoopType::Yoyo, 9, 0.5f, false, 1},
      {2, LoopType::Yoyo, 12, 0.0f, true, 2},      {3, LoopType::Restart, 6, 0.0f, false, 1},
      {3, LoopType::Restart, 9, 0.5f, false, 1},   {3, LoopType::Restart, 18, 1.0f, true, 3},
      {-1, LoopType::Yoyo, 6 * 7, 1.0f, false, 7}, {-1, LoopType::Yoyo, 6 * 8 + 3, 0.5f, false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops, " << c.frames << " frames");
    // Each case has its own engine. Two of the tweens never end and capture this iteration's
    // locals, so on a shared engine the next case would advance them through dangling references.
    Engine eng;
    float v = 0;
    int steps = 0;
    Tween t = eng.tweens()
                  .ToFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .SetAutoKill(false)
                  .OnStepComplete([&] { ++steps; });
    eng.RunFrames(c.frames);
    EXPECT_NEAR(v, c.expected, 1e-5);
    if (c.expected == 0.0f || c.expected == 1.0f) {
      EXPECT_EQ(v, c.expected) << "cycle ends are exact";
    }
    EXPECT_EQ(t.IsComplete(), c.complete);
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(TweenTest, SnappingRelativeAndFrom) {
  pos() = {1, 1, 0};
  // Relative adds the vector to the start value: {1, 1, 0} + {10, 0, 0} = {11, 1, 0}. Snapping
  // rounds what is written, not the progress, so the move still takes all 60 frames.
  tweens.LocalMove(go, {10, 0, 0}, 1.0, true).SetRelative().SetEase(Ease::Linear);
  for (int i = 0; i < 60; ++i) {
    e.Frame();
    EXPECT_EQ(pos().x, std::round(pos().x)) << "frame " << i;
  }
  EXPECT_EQ(pos(), (Vec3{11, 1, 0}));

  float v = 5;
  // From turns the tween round: v jumps to 2 in this call, then runs back to the 5 it held before.
  tweens.ToFloat([&] { return v; }, [&](float x) { v = x; }, 2.0f, 0.1).From();
  EXPECT_EQ(v, 2.0f) << "the from value is applied at once";
  e.RunFrames(6);
  EXPECT_EQ(v, 5.0f);
}

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesLive) {
  // The move may write only y. If it wrote back a whole position remembered from the start, the x
  // set before each frame would be lost.
  tweens.LocalMoveY(go, 4.0f, 0.1);
  for (int i = 1; i <= 6; ++i) {
    pos().x = static_cast<float>(i);  // someone else moves x meanwhile
    e.Frame();
    EXPECT_EQ(pos().x, static_cast<float>(i));
  }
  EXPECT_EQ(pos().y, 4.0f);
}

TEST_F(TweenTest, WorldAndLocalMovesUnderAParent) {
  GameObject& parent = e.scene().CreateGameObject("p");
  parent.transform().localPosition = {10, 0, 0};
  go.SetParent(&parent, false);
  // Move takes a world position: under a parent at x = 10, the world target {12, 1, 0} is the
  // local {2, 1, 0}.
  tweens.Move(go, {12, 1, 0}, 0.1);
  e.RunFrames(6);
  EXPECT_EQ(pos(), (Vec3{2, 1, 0}));
  tweens.LocalMove(go, {1, 0, 0}, 0.1);
  tweens.Scale(go, 2.0f, 0.1);
  tweens.LocalRotate(go, {0, 0, 90}, 0.1);
  e.RunFrames(6);
  EXPECT_EQ(go.transform().position(), (Vec3{11, 0, 0}));
  EXPECT_EQ(go.transform().localScale, (Vec3{2, 2, 2}));
  EXPECT_EQ(go.transform().localEulerAngles.z, 90.0f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  int completes = 0;
  Tween a = tweens.LocalMoveX(go, 1.0f, 1.0).OnComplete([&] { ++completes; });
  e.RunFrames(10);
  const float mid = pos().x;
  a.Kill();
  e.RunFrames(5);
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(pos().x, mid);
  EXPECT_EQ(completes, 0);

  Tween b = tweens.LocalMoveX(go, 3.0f, 1.0).OnComplete([&] { ++completes; });
  e.RunFrames(10);
  b.Kill(true);
  EXPECT_EQ(pos().x, 3.0f);
  EXPECT_EQ(completes, 1);
  b.Kill(true);
  a.Complete();
  EXPECT_EQ(completes, 1) << "dead handles do nothing";
}

// After one frame the tween is still in its one-second delay; Complete skips the rest of it and
// all three cycles in one call, and each cycle still reports a step. An odd number of yoyo cycles
// ends on the end value, whereas two would end back at the start.
TEST_F(TweenTest, CompleteJumpsToTheEndOfAllLoops) {
  int steps = 0, completes = 0;
  Tween t = tweens.LocalMoveX(go, 2.0f, 1.0)
                .SetLoops(3, LoopType::Yoyo)
                .SetDelay(1.0)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completes; });
  e.Frame();
  t.Complete();
  EXPECT_EQ(pos().x, 2.0f) << "three yoyo cycles end on the end value";
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RestartWithAndWithoutItsDelay) {
  int completes = 0;
  // Delay and move take six frames each, so the tween ends in frame 12. It has to outlive its
  // completion here: a call on a dead handle does nothing, so Restart would have no effect.
  Tween t = tweens.LocalMoveX(go, 1.0f, 0.1).SetDelay(0.1).SetAutoKill(false).OnComplete([&] { ++completes; });
  e.RunFrames(12);
  EXPECT_EQ(pos().x, 1.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());

  t.Restart();
  EXPECT_EQ(pos().x, 0.0f) << "back on the start value at once";
  e.RunFrames(6);
  EXPECT_EQ(pos().x, 0.0f) << "the delay runs again";
  e.RunFrames(6);
  EXPECT_EQ(pos().x, 1.0f);
  EXPECT_EQ(completes, 2);

  // Passing false leaves the delay out, so the move needs six frames in all, not twelve.
  t.Restart(false);
  e.RunFrames(5);
  EXPECT_GT(pos().x, 0.0f);
  EXPECT_LT(pos().x, 1.0f);
  e.Frame();
  EXPECT_EQ(pos().x, 1.0f);
  EXPECT_EQ(completes, 3);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  float v = 0;
  Tween t = tweens.ToFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1).SetEase(Ease::Linear);
  t.Pause();
  e.RunFrames(10);
  EXPECT_EQ(v, 0.0f) << "paused at creation";
  t.Play();
  e.RunFrames(3);
  t.Pause();
  e.RunFrames(10);
  EXPECT_NEAR(v, 0.5f, 1e-5);
  t.TogglePause();
  e.RunFrames(3);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, IdsAsStringsAndObjects) {
  GameObject& other = e.scene().CreateGameObject("other");
  float v = 0;
  auto value = [&] {
    return tweens.ToFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0).SetAutoKill(false);
  };
  value().SetId("Show");
  value().SetId(std::string("Show"));
  value().SetId("Hide");
  value().SetId(&other);                    // an object as the id
  tweens.LocalMoveX(go, 1.0f, 1.0);         // the object is the target
  tweens.LocalMoveX(go, 1.0f, 1.0).SetId("Move");

  EXPECT_TRUE(tweens.IsTweening("Show"));
  EXPECT_FALSE(tweens.IsTweening("Sho"));
  EXPECT_EQ(tweens.PlayingCount("Show"), 2);
  EXPECT_EQ(tweens.PlayingCount(&other), 1);
  EXPECT_EQ(tweens.PlayingCount(&go), 2) << "an object key matches the tweens it is the target of";

  EXPECT_EQ(tweens.Pause("Show"), 2);
  EXPECT_EQ(tweens.PlayingCount("Show"), 0);
  EXPECT_TRUE(tweens.IsTweening("Show"));
  EXPECT_FALSE(tweens.IsTweening("Show", true));
  EXPECT_EQ(tweens.Play("Show"), 2);
  EXPECT_EQ(tweens.PlayingCount("Show"), 2);

  // One second completes all the tweens above. The two moves are auto-killed, while the others are
  // kept and can be restarted. Rewind leaves its tween stopped, so "Hide" is not playing, yet
  // IsTweening still finds it at the end.
  e.RunFrames(60);
  EXPECT_EQ(tweens.PlayingCount("Hide"), 0) << "complete and kept";
  EXPECT_EQ(tweens.Restart("Hide"), 1);
  EXPECT_EQ(tweens.PlayingCount("Hide"), 1);
  EXPECT_EQ(tweens.Rewind("Hide"), 1);
  EXPECT_EQ(tweens.PlayingCount("Hide"), 0);

  EXPECT_EQ(tweens.Kill(&other), 1);
  EXPECT_EQ(tweens.Kill("Show"), 2);
  EXPECT_EQ(tweens.Kill("Nothing"), 0);
  EXPECT_FALSE(tweens.IsTweening("Show"));
  EXPECT_TRUE(tweens.IsTweening("Hide"));
}

// In instant mode a finite tween finishes in one frame, here a two-second delay and three cycles
// of five seconds. An endless one has no end to jump to, so each frame plays one whole cycle: v is
// 1 after the first and 0 after the second.
TEST_F(TweenTest, InstantModeEndsFiniteTweensAtTheNextAdvance) {
  e.clock().SetInstantMode(true);
  int completes = 0;
  tweens.LocalMove(go, {4, 5, 0}, 5.0).SetDelay(2.0).SetLoops(3, LoopType::Restart).OnComplete([&] { ++completes; });
  float v = 0;
  int steps = 0;
  Tween endless = tweens.ToFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; });
  e.Frame();
  EXPECT_EQ(pos(), (Vec3{4, 5, 0}));
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(v, 1.0f);
  e.Frame();
  EXPECT_EQ(steps, 2) << "an endless loop does one cycle per step";
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(endless.CompletedLoops(), 2);
  EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  e.clock().SetTimeScale(0);
  float a = 0, b = 0;
  tweens.ToFloat([&] { return a; }, [&](float x) { a = x; }, 1.0f, 0.1);
  tweens.ToFloat([&] { return b; }, [&](float x) { b = x; }, 1.0f, 0.1).SetUnscaled();
  e.RunFrames(6);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
  pos() = {1, 0, 0};
  // Speed-based reads the 20 as units per second over the distance still to go, 3 - 1 = 2. Using
  // the target's own length instead would give 3 / 20 s, or nine frames.
  tweens.LocalMove(go, {3, 0, 0}, 20.0).SetSpeedBased().SetEase(Ease::Linear);
  e.RunFrames(5);
  EXPECT_LT(pos().x, 3.0f);
  e.Frame();
  EXPECT_EQ(pos().x, 3.0f) << "2 units at 20 per second: 6 frames";
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweens) {
  GameObject& doomed = e.scene().CreateGameObject("doomed");
  Tween move = tweens.Move(doomed, {5, 0, 0}, 1.0);
  Tween shake = tweens.ShakePosition(doomed, 1.0, {1, 1, 0});
  auto& sr = doomed.AddComponent<SpriteRenderer>();
  Tween fade = tweens.Fade(sr, 0.0f, 1.0);
  int touches = 0;
  Tween value = tweens.ToFloat([] { return 0.0f; }, [&](float) { ++touches; }, 1, 1.0).SetTarget(&doomed);
  Tween other = tweens.Move(go, {5, 0, 0}, 1.0);
  e.RunFrames(3);
  // Teardown waits for the end of frame 4, but the value tween may not step in that frame either:
  // touches stays at the three of the first frames. After the teardown, doomed and sr are dangling
  // references.
  e.scene().Destroy(&doomed);
  e.Frame();  // the object is torn down at the end of this frame
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(shake.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(value.IsActive());
  EXPECT_TRUE(other.IsActive());
  e.RunFrames(5);
  EXPECT_EQ(touches, 3) << "nothing reaches the object once it is destroyed";
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

// A killed tween's slot can go to a new tween once the next frame has swept it. The old handle
// must then no longer match, or its Pause and Kill would hit the new tween.
TEST_F(TweenTest, StaleHandlesDoNotReachATweenReusingTheirSlot) {
  float a = 0, b = 0;
  Tween old = tweens.ToFloat([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0);
  old.Kill();
  e.Frame();  // swept: the slot is free
  Tween fresh = tweens.ToFloat([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0);
  old.Pause();
  old.Kill();
  EXPECT_FALSE(old.IsActive());
  EXPECT_NE(old, fresh);
  EXPECT_TRUE(fresh.IsPlaying());
  Tween none;
  none.Restart();
  EXPECT_FALSE(none.IsActive());
}

// The callbacks run while the manager is stepping through its tweens, so killing, restarting or
// adding one there must not upset that pass. The handles are declared before they are assigned
// because the lambdas capture them by reference and read them frames later.
TEST_F(TweenTest, CallbacksMayKillRestartOrCreateTweens) {
  float v = 0;
  int updates = 0;
  Tween self;
  self = tweens.ToFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0).OnUpdate([&] {
    if (++updates == 3) self.Kill();
  });
  int rounds = 0;
  Tween again;
  again = tweens.LocalMoveX(go, 1.0f, 0.05).SetAutoKill(false).OnComplete([&] {
    if (++rounds < 3) again.Restart();
  });
  Tween spawned;
  tweens.ToFloat([] { return 0.0f; }, [](float) {}, 1.0f, 0.0).OnComplete([&] {
    spawned = tweens.ToFloat([] { return 0.0f; }, [](float) {}, 1.0f, 1.0);
  });
  e.RunFrames(20);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(rounds, 3);
  EXPECT_TRUE(again.IsComplete());
  EXPECT_TRUE(spawned.IsPlaying());
}

TEST_F(TweenTest, FadesAndColours) {
  auto& sr = go.AddComponent<SpriteRenderer>();
  auto& group = go.AddComponent<CanvasGroup>();
  sr.color = {1, 0, 0, 1};
  tweens.Fade(sr, 0.0f, 0.25);
  tweens.Fade(group, 0.25f, 0.25);
  e.RunFrames(14);
  EXPECT_GT(sr.color.a, 0.0f);
  e.Frame();
  EXPECT_EQ(sr.color, (Color{1, 0, 0, 0}));
  EXPECT_EQ(group.alpha, 0.25f);
  tweens.ColorTo(sr, Color{0, 0, 1, 1}, 0.1);
  e.RunFrames(6);
  EXPECT_EQ(sr.color, (Color{0, 0, 1, 1}));
}

// Each cycle is 30 frames, from 0 to -2 or back. In frame 1 the eased value is -2 * (1/30)^2,
// about -0.002, which is still 0 as an int, so the list opens with 0; after that OnUpdate records
// a value just when it changes.
TEST_F(TweenTest, IntTweenYoyoStepsThroughWholeValues) {
  int offset = 0;
  std::vector<int> seen;
  tweens.ToInt([&] { return offset; }, [&](int x) { offset = x; }, -2, 0.5)
      .SetEase(Ease::InQuad)
      .SetLoops(-1, LoopType::Yoyo)
      .OnUpdate([&] {
        if (seen.empty() || seen.back() != offset) seen.push_back(offset);
      });
  e.RunFrames(60);
  EXPECT_EQ(seen, (std::vector<int>{0, -1, -2, -1, 0}));
}

TEST_F(TweenTest, KillAllCompletesOrNot) {
  float a = 0;
  int completes = 0;
  tweens.ToFloat([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0).OnComplete([&] { ++completes; });
  tweens.KillAll(true);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(completes, 1);
  tweens.LocalMoveX(go, 1.0f, 1.0);
  tweens.KillAll(false);
  EXPECT_EQ(pos().x, 0.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A comparison with NaN is false, so a plain test of elapsed time against such a length would
// never end the tween. NaN and negative values are expected to count as zero, and extra loops pass
// in the same frame. v belongs to the iteration, so the tween must be dead before it goes.
TEST_F(TweenTest, NonsenseLengthsEndAtTheNextAdvance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double duration;
    double delay;
    int loops;
  };
  const Case cases[] = {{nan, 0, 1}, {-1, 0, 1}, {0, nan, 1}, {0, -2, 3}, {nan, nan, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s after " << c.delay << " s, " << c.loops << " loops");
    float v = 0;
    Tween t = tweens.ToFloat([&] { return v; }, [&](float x) { v = x; }, 1, c.duration)
                  .SetDelay(c.delay)
                  .SetLoops(c.loops);
    e.Frame();
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(t.IsActive());
  }
  Sequence s = tweens.CreateSequence().AppendInterval(nan).Append(tweens.LocalMoveX(go, 2, nan)).SetLoops(-1);
  e.RunFrames(3);
  EXPECT_EQ(pos().x, 2.0f);
  EXPECT_EQ(s.CompletedLoops(), 3) << "an endless zero-length loop does one cycle per step";
}

TEST_F(TweenTest, TransformTweensMoveLikeTheSameTweensThroughAGetterAndASetter) {
  // Under a moved, turned and scaled parent, so that world and local values differ.
  GameObject& parent = e.scene().CreateGameObject("p");
  parent.transform().localPosition = {3, -2, 0};
  parent.transform().localEulerAngles = {0, 0, 30};
  parent.transform().localScale = {2, 0.5f, 1};
  auto child = [&](const char* name) -> GameObject& {
    GameObject& o = e.scene().CreateGameObject(name);
    o.SetParent(&parent, false);
    o.transform().localPosition = {0.5f, 1.25f, -1};
    o.transform().localEulerAngles = {0, 0, 10};
    o.transform().localScale = {1, 1.5f, 1};
    return o;
  };
  using Get = std::function<Vec3(Transform&)>;
  using Set = std::function<void(Transform&, Vec3)>;
  const Get world = [](Transform& t) { return t.position(); };
  const Set setWorld = [](Transform& t, Vec3 v) { t.SetPosition(v); };
  const Get local = [](Transform& t) { return Vec3(t.localPosition); };
  const Set setLocal = [](Transform& t, Vec3 v) { t.localPosition = v; };
  struct Case {
    const char* name;
    std::function<Tween(GameObject&)> fast;
    Get get;
    Set set;
    Vec3 end;
    bool snapping = false;
  };
  const Vec3 end{4.3f, 1.7f, -0.6f};
  // A single-axis setter uses one component and ignores the rest, so the end value holds zeros for
  // the others. Rotate is given in world degrees: with the parent turned by 30, a world z of 200
  // is a local 170, which its setter works out.
  const Case cases[] = {
      {"Move", [&](GameObject& g) { return tweens.Move(g, end, 0.2); }, world, setWorld, end},
      {"Move snapping", [&](GameObject& g) { return tweens.Move(g, end, 0.2, true); }, world, setWorld, end, true},
      {"MoveY", [&](GameObject& g) { return tweens.MoveY(g, end.y, 0.2); }, world,
       [](Transform& t, Vec3 v) { t.SetPosition({t.position().x, v.y, t.position().z}); }, Vec3{0, end.y, 0}},
      {"LocalMove", [&](GameObject& g) { return tweens.LocalMove(g, end, 0.2); }, local, setLocal, end},
      {"LocalMoveZ", [&](GameObject& g) { return tweens.LocalMoveZ(g, end.z, 0.2); }, local,
       [](Transform& t, Vec3 v) { t.localPosition = {t.localPosition.x, t.localPosition.y, v.z}; }, Vec3{0, 0, end.z}},
      {"Scale", [&](GameObject& g) { return tweens.Scale(g, end, 0.2); }, [](Transform& t) { return Vec3(t.localScale); },
       [](Transform& t, Vec3 v) { t.localScale = v; }, end},
      {"Rotate", [&](GameObject& g) { return tweens.Rotate(g, {0, 0, 200}, 0.2); },
       [](Transform& t) { return t.eulerAngles(); },
       [&](Transform& t, Vec3 v) { t.localEulerAngles = {v.x, v.y, v.z - parent.transform().eulerAngles().z}; },
       Vec3{0, 0, 200}},
      {"LocalRotate", [&](GameObject& g) { return tweens.LocalRotate(g, {0, 0, -45}, 0.2); },
       [](Transform& t) { return Vec3(t.localEulerAngles); }, [](Transform& t, Vec3 v) { t.localEulerAngles = v; },
       Vec3{0, 0, -45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& fast = child("fast");
    Transform& a = fast.transform();
    Transform& b = child("general").transform();
    c.fast(fast).SetEase(Ease::InOutBack);
    // Captured as a pointer because [=] would copy the Transform that the reference b names, and
    // the setter would then move the copy.
    Transform* tb = &b;
    Get get = c.get;
    Set set = c.set;
    tweens.ToVec3([=] { return get(*tb); }, [=](Vec3 v) { set(*tb, v); }, c.end, 0.2)
        .SetEase(Ease::InOutBack)
        .SetSnapping(c.snapping);
    // The tweens take 12 frames, and two more show that nothing moves afterwards. The comparison
    // is exact, so both paths must round alike.
    for (int f = 0; f < 14; ++f) {
      e.Frame();
      ASSERT_EQ(a.localPosition, b.localPosition) << "frame " << f;
      ASSERT_EQ(a.localEulerAngles, b.localEulerAngles) << "frame " << f;
      ASSERT_EQ(a.localScale, b.localScale) << "frame " << f;
    }
  }
}

TEST_F(TweenTest, EveryKilledTweenFreesItsSlotOnce) {
  // Killed in every way: by a callback during its own completion, with a sequence, out of order.
  Tween self;
  // Kill(true) fires OnComplete, which kills the same tween again from inside the first kill.
  self = tweens.LocalMoveX(go, 1.0f, 1.0).OnComplete([&] { self.Kill(); });
  self.Kill(true);
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.LocalMoveY(go, 1.0f, 1.0)).Join(tweens.LocalMoveZ(go, 1.0f, 1.0));
  Tween first = tweens.Scale(go, 2.0f, 1.0);
  Tween last = tweens.Rotate(go, {0, 0, 9}, 1.0);
  e.Frame();
  last.Kill();
  s.Kill();
  first.Kill();
  e.Frame();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // A slot handed out twice would leave one of these without its tween.
  std::vector<float> values(8, 0.0f);
  std::vector<Tween> fresh;
  // The lambdas refer to elements of values, which has its full size from the start; growing it
  // would move the elements and leave the references dangling.
  for (float& v : values) fresh.push_back(tweens.ToFloat([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.1));
  e.RunFrames(3);
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_TRUE(fresh[i].IsPlaying()) << i;
    EXPECT_GT(values[i], 0.0f) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(fresh[i], fresh[j]);
  }
  EXPECT_EQ(tweens.ActiveCount(), fresh.size());
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(s.IsActive());
}
