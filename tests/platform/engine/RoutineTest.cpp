/*
 * Starts coroutines on a component, steps the engine and checks in which frame or fixed step a
 * wait ends, and what stops a routine early. The routines write to their owner's log, adding the
 * frame or fixed-step count where timing matters. StartCoroutine runs a body at once up to its
 * first wait and later parts run inside the engine's frames, so the tests start routines between
 * frames and read the log afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// The routines are member coroutines that reach log and flag through this, so none may resume
// after the component is destroyed.
struct Owner : Component {
  std::vector<std::string> log;
  bool flag = false;

  Routine Child() {
    log.push_back("child-start");
    co_await NextFrame{};
    log.push_back("child-end");
  }

  Routine Parent() {
    log.push_back("parent-start");
    // Awaited directly, the child runs inside this routine: its first part runs at once, and the
    // parent goes on in the same frame the child ends.
    co_await Child();
    log.push_back("parent-after-child@" + std::to_string(time().FrameCount()));
    co_await WaitForSeconds(0.5);
    log.push_back("after-wait@" + std::to_string(time().FrameCount()));
  }

  Routine WaitFlag() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag@" + std::to_string(time().FrameCount()));
  }

  Routine Forever() {
    // Has no end of its own, so it runs until stopped; one tick a frame makes the log size a count
    // of the frames it ran in.
    for (;;) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  }

  Routine Fixed() {
    co_await WaitForFixedUpdate{};
    log.push_back("fixed@" + std::to_string(time().FixedStepCount()));
  }

  // Waits for the physics step now and then, twice in a row, and after frames with no such wait.
  Routine FixedNowAndThen() {
    co_await WaitForFixedUpdate{};
    log.push_back("a@" + std::to_string(time().FixedStepCount()));
    co_await WaitForFixedUpdate{};  // armed in the fixed phase itself
    log.push_back("b@" + std::to_string(time().FixedStepCount()));
    co_await NextFrame{};
    co_await NextFrame{};
    co_await WaitForFixedUpdate{};
    log.push_back("c@" + std::to_string(time().FixedStepCount()));
  }

  Routine FixedThenThrows() {
    co_await WaitForFixedUpdate{};
    throw std::runtime_error("boom");
  }

  Routine Throws() {
    // Puts the throw inside a later frame instead of inside StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

}  // namespace

TEST(Routine, ChildRunsInlineAndTimedWaitEndsOnTime) {
  Engine e;
  auto& o = e.scene().CreateGameObject("o").AddComponent<Owner>();
  o.StartCoroutine(o.Parent());
  EXPECT_EQ(o.log, (std::vector<std::string>{"parent-start", "child-start"}));
  e.Frame();  // frame 1
  EXPECT_EQ(o.log.back(), "parent-after-child@1");
  e.RunFrames(29);  // 0.5 s = 30 frames after frame 1
  EXPECT_EQ(o.log.back(), "parent-after-child@1");
  e.Frame();
  EXPECT_EQ(o.log.back(), "after-wait@31");
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST(Routine, InstantModeEndsTimedWaitsAtTheNextStep) {
  Engine e;
  e.clock().SetInstantMode(true);
  auto& o = e.scene().CreateGameObject("o").AddComponent<Owner>();
  o.StartCoroutine(o.Parent());
  // Frame 1 ends the child and arms the 0.5 s wait; frame 2 ends it, where normal time would take
  // until frame 31.
  e.RunFrames(2);
  EXPECT_EQ(o.log.back(), "after-wait@2");
}

TEST(Routine, ConditionIsCheckedFromTheNextFrame) {
  Engine e;
  auto& o = e.scene().CreateGameObject("o").AddComponent<Owner>();
  o.flag = true;
  o.StartCoroutine(o.WaitFlag());
  EXPECT_TRUE(o.log.empty());
  e.Frame();
  EXPECT_EQ(o.log, (std::vector<std::string>{"flag@1"}));
}

TEST(Routine, StopsWhenOwnerIsDisabledOrDestroyed) {
  Engine e;
  GameObject& go = e.scene().CreateGameObject("o");
  auto& o = go.AddComponent<Owner>();
  auto h = o.StartCoroutine(o.Forever());
  e.RunFrames(2);
  EXPECT_EQ(o.log.size(), 2u);
  EXPECT_TRUE(o.IsCoroutineRunning(h));
  o.SetEnabled(false);
  EXPECT_FALSE(o.IsCoroutineRunning(h));
  e.RunFrames(2);
  EXPECT_EQ(o.log.size(), 2u);
  o.SetEnabled(true);
  // Enabling does not revive the stopped routine: one that had survived would tick beside the new
  // one and bring the log to 4.
  o.StartCoroutine(o.Forever());
  e.Frame();
  EXPECT_EQ(o.log.size(), 3u);
  e.scene().Destroy(&go);
  EXPECT_EQ(e.routines().RunningCount(), 0u);
  e.Frame();
}

TEST(Routine, DisabledComponentCannotStartRoutines) {
  Engine e;
  auto& o = e.scene().CreateGameObject("o").AddComponent<Owner>();
  o.SetEnabled(false);
  EXPECT_FALSE(o.StartCoroutine(o.Forever()));
}

TEST(Routine, FixedUpdateWaitResumesAfterThePhysicsStep) {
  Engine e;
  auto& o = e.scene().CreateGameObject("o").AddComponent<Owner>();
  o.StartCoroutine(o.Fixed());
  e.Frame();
  EXPECT_EQ(o.log, (std::vector<std::string>{"fixed@1"}));
}

TEST(Routine, FixedUpdateWaitsResumeWhenArmedInTheFixedPhaseOrAfterFramesWithoutAny) {
  Engine e;
  auto& o = e.scene().CreateGameObject("o").AddComponent<Owner>();
  e.RunFrames(2);
  o.StartCoroutine(o.FixedNowAndThen());
  // Frames 3 to 8, one fixed step each: a in step 3, b in step 4, none waiting in step 5, c in
  // step 6.
  e.RunFrames(6);
  EXPECT_EQ(o.log, (std::vector<std::string>{"a@3", "b@4", "c@6"}));

  // A routine that throws in the fixed phase leaves the waits after it for the next frame.
  auto& later = e.scene().CreateGameObject("later").AddComponent<Owner>();
  // Started first so that it throws before the other wait is reached. That is frame 9; the wait
  // left over ends in step 10.
  o.StartCoroutine(o.FixedThenThrows());
  later.StartCoroutine(later.Fixed());
  EXPECT_THROW(e.Frame(), std::runtime_error);
  EXPECT_TRUE(later.log.empty());
  e.Frame();
  EXPECT_EQ(later.log, (std::vector<std::string>{"fixed@10"}));
}

TEST(Routine, WaitForRoutineWaitsForASeparatelyStartedOne) {
  struct Waiter : Owner {
    RoutineHandle other;
    Routine Wait() {
      co_await WaitForRoutine(other);
      log.push_back("other-done@" + std::to_string(time().FrameCount()));
    }
  };
  Engine e;
  auto& w = e.scene().CreateGameObject("w").AddComponent<Waiter>();
  // Set before Wait is started, since Wait reads the handle as soon as its body begins.
  w.other = w.StartCoroutine(w.Child());
  w.StartCoroutine(w.Wait());
  e.Frame();
  EXPECT_EQ(w.log.back(), "other-done@1") << "the child ended earlier in the same frame";
}

TEST(Routine, ExceptionsSurfaceFromTheFrame) {
  Engine e;
  auto& o = e.scene().CreateGameObject("o").AddComponent<Owner>();
  o.StartCoroutine(o.Throws());
  EXPECT_THROW(e.Frame(), std::runtime_error);
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}
