/*
 * Runs tween sequences frame by frame and checks where the targets stand and on which frame each
 * callback fires. A frame advances 1/60 s, so 0.1 s is six frames and expected frame numbers
 * follow directly from positions on the timeline. The cases build a sequence, advance the engine,
 * then compare a log of name and frame, which captures order and timing together. They also cover
 * ownership: a tween taken into a sequence is driven, and finally killed, by that sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"

using namespace engine;

namespace {

// The engine must stay the first member, because the tween manager reference and both objects are
// initialised from it in declaration order.
struct TweenSequenceTest : ::testing::Test {
  Engine e;
  TweenManager& tweens = e.tweens();
  GameObject& a = e.scene().CreateGameObject("a");
  GameObject& b = e.scene().CreateGameObject("b");
  std::vector<std::string> log;

  // The frame number is read when the callback runs, not when it is made. The callback holds the
  // fixture's address, so it must not outlive the test.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(e.clock().FrameCount())); };
  }
  float& ax() { return a.transform().localPosition.x; }
};

}  // namespace

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalAndCallbackOrder) {
  GameObject& c = e.scene().CreateGameObject("c");
  GameObject& d = e.scene().CreateGameObject("d");
  Sequence s = tweens.CreateSequence();
  // On the timeline a and b fill 0 to 0.1, the interval ends at 0.2, and c runs from there to 0.4.
  // The inserted tween covers 0.05 to 0.15, so it finishes on frame 9 without moving anything
  // appended.
  s.Append(tweens.LocalMoveX(a, 1, 0.1).OnStart(Note("a-start")).OnComplete(Note("a-done")))
      .Join(tweens.LocalMoveX(b, 1, 0.1).OnStart(Note("b-start")).OnComplete(Note("b-done")))
      .AppendInterval(0.1)
      .AppendCallback(Note("callback"))
      .Append(tweens.LocalMoveX(c, 1, 0.2).OnStart(Note("c-start")).OnComplete(Note("c-done")))
      .Insert(0.05, tweens.LocalMoveX(d, 1, 0.1).OnComplete(Note("d-done")))
      .OnComplete(Note("sequence-done"));
  EXPECT_DOUBLE_EQ(s.Duration(), 0.4);
  e.RunFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"a-start@1", "b-start@1", "a-done@6", "b-done@6", "d-done@9",
                                           "callback@12", "c-start@12", "c-done@24", "sequence-done@24"}));
  EXPECT_EQ(c.transform().localPosition.x, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, AppendedTweensStartFromWhereThePreviousOneEnded) {
  tweens.CreateSequence()
      .Append(tweens.LocalMoveX(a, 1, 0.1).SetEase(Ease::Linear))
      .Append(tweens.LocalMoveX(a, 3, 0.1).SetEase(Ease::Linear));
  // Frame 9 is halfway through the second tween: from 1 to 3 that is 2. Had its start value been
  // taken at creation, it would run from 0 and stand at 1.5.
  e.RunFrames(9);
  EXPECT_NEAR(ax(), 2.0f, 1e-5);
  e.RunFrames(3);
  EXPECT_EQ(ax(), 3.0f);
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackAndFireCallbacksBothWays) {
  Sequence s = tweens.CreateSequence()
                   .Append(tweens.LocalMoveX(a, 1, 0.1).SetEase(Ease::Linear))
                   .AppendCallback(Note("middle"))
                   .Append(tweens.LocalMoveX(a, 2, 0.1).SetEase(Ease::Linear))
                   .SetLoops(2, LoopType::Yoyo);
  // The timeline is 12 frames long, so this is the turning point. The callback at 0.1 s fires on
  // frame 6 going out and on 12 + 6 = 18 coming back.
  e.RunFrames(12);
  EXPECT_EQ(ax(), 2.0f);
  e.RunFrames(6);
  EXPECT_NEAR(ax(), 1.0f, 1e-5);
  e.RunFrames(6);
  EXPECT_EQ(ax(), 0.0f) << "the way back ends exactly on the start";
  EXPECT_EQ(log, (std::vector<std::string>{"middle@6", "middle@18"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, RestartLoopsReplayFromTheStart) {
  int steps = 0;
  tweens.CreateSequence()
      .Append(tweens.LocalMoveX(a, 1, 0.1).SetEase(Ease::Linear).OnStart(Note("move")))
      .AppendCallback(Note("end"))
      .SetLoops(2)
      .OnStepComplete([&] { ++steps; });
  // The first loop's end and the second loop's start share frame 6, so the log shows "end" and
  // then "move" again on that frame.
  e.RunFrames(6);
  EXPECT_EQ(ax(), 0.0f) << "the second loop begins on the start values";
  e.RunFrames(3);
  EXPECT_NEAR(ax(), 0.5f, 1e-5);
  e.RunFrames(3);
  EXPECT_EQ(ax(), 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"move@1", "end@6", "move@6", "end@12"}));
  EXPECT_EQ(steps, 2);
}

TEST_F(TweenSequenceTest, PausedAtCreationAndKeptAfterCompletion) {
  Sequence s = tweens.CreateSequence()
                   .Append(tweens.LocalMoveX(a, 1, 0.1))
                   .AppendCallback(Note("done"))
                   .SetAutoKill(false)
                   .SetId("Notice");
  // Pausing before the first frame means the ten frames below use up none of the timeline; played
  // from frame 10, it ends on 16.
  s.Pause();
  e.RunFrames(10);
  EXPECT_EQ(ax(), 0.0f);
  s.Play();
  e.RunFrames(6);
  EXPECT_EQ(ax(), 1.0f);
  // Without auto-kill a finished sequence is both active and complete, which is what lets the
  // restart by id find it.
  EXPECT_TRUE(s.IsActive());
  EXPECT_TRUE(s.IsComplete());
  EXPECT_EQ(tweens.Restart("Notice"), 1);
  EXPECT_EQ(ax(), 0.0f) << "restarting puts the children back at once";
  e.RunFrames(6);
  EXPECT_EQ(ax(), 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"done@16", "done@22"}));
}

TEST_F(TweenSequenceTest, NestedSequencePlaysAsOneChild) {
  // The inner callback sits at the very end of the inner timeline, and it must still fire on frame
  // 6 before the outer sequence moves on.
  Sequence inner = tweens.CreateSequence().Append(tweens.LocalMoveX(a, 1, 0.1)).AppendCallback(Note("inner"));
  Sequence outer = tweens.CreateSequence()
                       .Append(inner)
                       .Append(tweens.LocalMoveX(a, 2, 0.1))
                       .OnComplete(Note("outer"));
  EXPECT_DOUBLE_EQ(outer.Duration(), 0.2);
  e.RunFrames(12);
  EXPECT_EQ(ax(), 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner@6", "outer@12"}));
}

TEST_F(TweenSequenceTest, ChildrenFollowTheSequenceAndLateAppendsAreRefused) {
  Tween child = tweens.LocalMoveX(a, 1, 0.1);
  Sequence s = tweens.CreateSequence().Append(child);
  Tween late = tweens.LocalMoveX(b, 1, 0.1);
  // One frame is enough to start both the sequence and the free-standing tween, after which
  // neither can be rearranged.
  e.Frame();
  s.Append(late);  // the sequence has started: late stays on its own
  Sequence other = tweens.CreateSequence().Append(child).Append(late);  // both are taken or started
  EXPECT_DOUBLE_EQ(other.Duration(), 0.0);
  child.Kill();
  child.Pause();
  EXPECT_TRUE(child.IsActive()) << "a child is controlled through its sequence";
  // Frames 2 to 6 finish both 0.1 s tweens, showing that the refused tween kept playing by itself
  // and that the kill and pause on the child did nothing.
  e.RunFrames(5);
  EXPECT_EQ(ax(), 1.0f);
  EXPECT_EQ(b.transform().localPosition.x, 1.0f);
  EXPECT_FALSE(child.IsActive()) << "killed with its sequence";
  EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsItsChildren) {
  Tween child = tweens.LocalMoveX(a, 1, 1.0);
  Sequence s = tweens.CreateSequence().Append(child).AppendCallback(Note("never"));
  e.RunFrames(3);
  s.Kill();
  EXPECT_FALSE(child.IsActive());
  const float x = ax();
  e.RunFrames(60);
  EXPECT_EQ(ax(), x);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenSequenceTest, CallbacksAfterSummedIntervalsFireOnTheirFrame) {
  Sequence s = tweens.CreateSequence();
  // The callbacks sit at 0.1, 0.6, 1.6, 2.2, 3.7 and 4.2 s. Sums of such doubles are not exact,
  // and a position landing a hair past a frame's time must not push its callback one frame later.
  for (double gap : {0.1, 0.5, 1.0, 0.6, 1.5, 0.5}) s.AppendInterval(gap).AppendCallback(Note("step"));
  e.RunFrames(300);
  EXPECT_EQ(log, (std::vector<std::string>{"step@6", "step@36", "step@96", "step@132", "step@222", "step@252"}));
}

TEST_F(TweenSequenceTest, InstantModeRunsTheWholeTimelineInOneStep) {
  e.clock().SetInstantMode(true);
  tweens.CreateSequence()
      .AppendCallback(Note("first"))
      .Append(tweens.LocalMoveX(a, 1, 2.0).OnComplete(Note("move")))
      .AppendInterval(5)
      .AppendCallback(Note("last"))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Note("sequence"));
  // Two passes over a 7 s timeline fit into one frame. "last" lies on the turning point and fires
  // once, "first" fires at both ends of the trip, and the child's completion is not repeated on
  // the way back.
  e.Frame();
  EXPECT_EQ(ax(), 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"first@1", "move@1", "last@1", "first@1", "sequence@1"}));
}

TEST_F(TweenSequenceTest, ADestroyedChildTargetIsLeftAloneWhileTheRestPlays) {
  GameObject& doomed = e.scene().CreateGameObject("doomed");
  int touches = 0;
  tweens.CreateSequence()
      .Append(tweens.LocalMoveX(doomed, 5, 0.2))
      .Join(tweens.ToFloat([] { return 0.0f; }, [&](float) { ++touches; }, 1, 0.2).SetTarget(&doomed))
      .Join(tweens.LocalMoveX(a, 1, 0.2))
      .OnComplete(Note("done"));
  e.RunFrames(3);
  EXPECT_EQ(touches, 3);
  e.scene().Destroy(&doomed);
  e.RunFrames(9);
  EXPECT_EQ(touches, 3);
  EXPECT_EQ(ax(), 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"done@12"}));
}

TEST_F(TweenSequenceTest, RoutineWaitsForASequence) {
  struct Waiter : Component {
    Sequence s;
    int doneAt = -1;
    Routine Run() {
      co_await WaitForCompletion(s);
      doneAt = static_cast<int>(time().FrameCount());
    }
  };
  auto& w = a.AddComponent<Waiter>();
  // The sequence has to be assigned before the coroutine starts, since Run waits on whatever the
  // member holds. Interval and move together take 0.2 s, and the waiter resumes on frame 12, the
  // same frame the sequence ends.
  w.s = tweens.CreateSequence().AppendInterval(0.1).Append(tweens.LocalMoveX(a, 1, 0.1));
  w.StartCoroutine(w.Run());
  e.RunFrames(15);
  EXPECT_EQ(w.doneAt, 12);
}
