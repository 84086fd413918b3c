/*
 * Checks when touch effects appear, where they are placed in the world and how their pool reuses
 * them. The fixture gives the manager a small state machine, and tests send it events to choose
 * the screen, then touch, invoke the widgets' static callbacks or hold a slider handle. The
 * results are read from the manager's current effect and from the pool's counts. Those counts
 * depend on time: an effect still playing cannot be reused, so the number of frames between
 * touches decides whether a new object is made.
 */
#include <gtest/gtest.h>

#include <memory>

#include "input/TouchEffect.h"
#include "input/TouchEffectManager.h"
#include "levelmap/LevelCell.h"
#include "screens/ButtonEventTrigger.h"
#include "input/TouchEffectPool.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/StateMachine.h"

using engine::Vec2;
using engine::Vec3;

namespace {

struct TouchEffectManagerTest : ::testing::Test {
  engine::Engine eng;
  engine::ScriptedInput& in = dynamic_cast<engine::ScriptedInput&>(eng.input());
  engine::StateActionRegistry registry;
  // The global transitions let a test jump to a screen from whichever one it is in. The registry
  // is declared above, so it is constructed before the machine and destroyed after it.
  std::unique_ptr<engine::StateMachine> fsm = engine::StateMachine::Parse(
      R"({ "start": "Cover",
           "globalTransitions": { "GoCover": "Cover", "GoLevelMap": "LevelMap", "GoInGame": "InGame", "GoCleard": "Cleard" },
           "states": [ { "name": "Cover" }, { "name": "LevelMap" }, { "name": "InGame" }, { "name": "Cleard" } ] })",
      "flow", registry);
  TouchEffectManager* manager = nullptr;

  void SetUp() override {
    ASSERT_TRUE(fsm->errors().empty()) << fsm->errors().front();
    eng.AddStateMachine(fsm.get());
    // A camera over the world point (10, 5); the screen is 240 by 160 reference pixels.
    eng.scene().CreateGameObject("Main Camera").transform().localPosition = {10, 5, -10};
    manager = &eng.scene().CreateGameObject("TouchEffects").AddComponent<TouchEffectManager>();
    manager->gameStateControllerFSM = fsm.get();
    manager->screen.size = {240, 160};
    eng.Frame();
  }
  // The engine holds a raw pointer to a machine the fixture owns. The machine is destroyed before
  // the engine, so it has to be taken out here first.
  ~TouchEffectManagerTest() override { eng.RemoveStateMachine(fsm.get()); }

  // A finger down this frame, lifted in the next.
  void Tap(Vec2 at) {
    in.BeginTouch(1, at);
    eng.Frame();
    in.EndTouch(1);
  }
  // Effects made so far, and those of them waiting in the pool.
  int Made() const { return manager->objectPool ? manager->objectPool->CountAll() : 0; }
  // The total includes the waiting effects, so those in use are Made() minus Waiting(). Without a
  // pool both are zero, which lets a test ask before the first effect.
  int Waiting() const { return manager->objectPool ? manager->objectPool->CountInactive() : 0; }
};

}  // namespace

TEST_F(TouchEffectManagerTest, APlainTouchSpawnsOnlyInTheScreensThatTakeIt) {
  Tap({120, 80});
  ASSERT_NE(manager->effect(), nullptr) << "the cover takes plain touches";
  TouchEffect& e = *manager->effect();
  EXPECT_TRUE(e.isPlaying);
  EXPECT_TRUE(e.gameObject().activeInHierarchy());
  EXPECT_EQ(e.transform().position(), (Vec3{10, 5, -9.7f})) << "the screen's centre, at the near clip distance";
  eng.Frame();

  for (const char* event : {"GoLevelMap", "GoInGame"}) {
    fsm->SendEvent(event);
    Tap({0, 0});
    EXPECT_EQ(Made(), 1) << event << ": buttons and level cells spawn there, not touches";
    eng.Frame();
  }
  fsm->SendEvent("GoCleard");
  in.BeginTouch(1, {0, 160});
  eng.Frame();
  // Only six frames have passed since the first effect appeared, fewer than the 15 its clip lasts.
  // It is still in use, so this touch needs a second object.
  EXPECT_EQ(Made(), 2);
  // Screen y grows downwards and world y upwards: x = 10 + (0 - 120) / 16 = 2.5 and y = 5 - (160 -
  // 80) / 16 = 0.
  EXPECT_EQ(manager->effect()->transform().position(), (Vec3{2.5f, 0, -9.7f})) << "the bottom-left corner, 16 pixels a unit";
  eng.Frame();
  EXPECT_EQ(Made(), 2) << "a touch held on spawns nothing more";
}

TEST_F(TouchEffectManagerTest, EffectsGoBackToThePoolWhenTheirClipEndsAndAreReused) {
  Tap({10, 10});
  TouchEffect* first = manager->effect();
  ASSERT_NE(first, nullptr);
  Tap({20, 10});
  TouchEffect* second = manager->effect();
  EXPECT_NE(second, first);
  EXPECT_EQ(Made(), 2) << "two effects at once need two objects";
  EXPECT_EQ(Waiting(), 0);
  const int clipFrames = 15;  // the built-in clip lasts 0.25 s
  // The second effect began a frame after the first, so the wait is counted from the second, with
  // one frame to spare.
  eng.RunFrames(clipFrames + 1);
  EXPECT_FALSE(first->isPlaying);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(Waiting(), 2);

  Tap({30, 10});
  EXPECT_EQ(Made(), 2) << "the pool hands out a waiting effect before it makes one";
  EXPECT_EQ(Waiting(), 1);
  TouchEffect* again = manager->effect();
  // Either object will do: the order in which the pool hands them out is left open.
  EXPECT_TRUE(again == first || again == second);
  EXPECT_TRUE(again->isPlaying);
  // The frame inside Tap may already have advanced the clip by 1/15, about 0.07, so the check is
  // for a small value and not for zero.
  EXPECT_LT(again->animator()->NormalizedTime(), 0.2f) << "played from its start";
}

// Through the widgets' own callbacks, which the manager listens to while enabled.
TEST_F(TouchEffectManagerTest, ButtonsAndLevelCellsSpawnOnlyUnderAFinger) {
  fsm->SendEvent("GoInGame");
  ButtonEventTrigger::PointerDownAction.Invoke();
  EXPECT_EQ(Made(), 0) << "a mouse click on the desktop has no finger";
  in.BeginTouch(4, {60, 40});
  eng.Frame();
  eng.Frame();  // the touch is stationary now
  LevelCell::ClickAction.Invoke();
  EXPECT_EQ(Made(), 0) << "level cells spawn only on the level map";
  ButtonEventTrigger::PointerDownAction.Invoke();
  ASSERT_EQ(Made(), 1) << "in any state and touch phase";
  // x = 10 + (60 - 120) / 16 = 6.25 and y = 5 - (40 - 80) / 16 = 7.5, taken from the finger that
  // is still down.
  EXPECT_EQ(manager->effect()->transform().position(), (Vec3{6.25f, 7.5f, -9.7f}));
  fsm->SendEvent("GoLevelMap");
  // No frame runs after the event, so the new state must already hold when the callback asks for
  // it. The earlier effect is still playing, hence a second object.
  LevelCell::ClickAction.Invoke();
  EXPECT_EQ(Made(), 2);
}

TEST_F(TouchEffectManagerTest, AHeldSliderHandleFreezesAnEffectThatFollowsItUntilLetGo) {
  auto& handleObject = eng.scene().CreateGameObject("Handle");
  auto& handle = handleObject.AddComponent<engine::RectTransform>();
  handle.SetAnchors({0, 0});
  handle.sizeDelta = {16, 16};
  handle.SetAnchoredPosition({40, 40});  // centred on the screen point (40, 40)

  manager->StartForcusHandle(handle);
  TouchEffect* e = manager->effect();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(manager->isForcusing);
  EXPECT_FALSE(e->isPlaying);
  // A second is four times the clip's length, so an effect that was not frozen would have ended by
  // now.
  eng.RunFrames(60);
  EXPECT_TRUE(e->gameObject().activeSelf()) << "frozen on its first frame while held";
  EXPECT_EQ(e->animator()->NormalizedTime(), 0.0f);

  handle.SetAnchoredPosition({56, 40});
  eng.Frame();
  // The effect has followed the handle to x = 6, y = 7.5.
  EXPECT_EQ(e->transform().position(), (Vec3{10 + (56 - 120) / 16.0f, 5 - (40 - 80) / 16.0f, -9.7f}));
  // The flow is still on the cover, where this tap would otherwise spawn an effect.
  Tap({120, 80});
  EXPECT_EQ(Made(), 1) << "no touch effects of their own while a handle is held";

  // Letting go clears the manager's pointer to the effect, so the rest of the test uses the one
  // kept in e.
  manager->UnForcusHandle();
  EXPECT_FALSE(manager->isForcusing);
  EXPECT_EQ(manager->effect(), nullptr);
  EXPECT_TRUE(e->isPlaying);
  eng.RunFrames(16);
  EXPECT_FALSE(e->gameObject().activeSelf()) << "let go, it plays out and returns to the pool";
  EXPECT_EQ(Waiting(), 1);
}

TEST_F(TouchEffectManagerTest, TheLookCanBeSetAfterTheManagerIsMade) {
  EXPECT_TRUE(TouchEffectPool::DefaultController()->errors().empty());
  // The fixture has already run a frame with the manager, but no effect has been made yet, so the
  // first tap takes this look.
  manager->effectController = engine::AnimatorController::Parse(
      R"({ "states": [ { "name": "Ripple", "length": 0.05, "frames": ["ripple"] } ] })", "ripple");
  Tap({5, 5});
  ASSERT_NE(manager->effect(), nullptr);
  TouchEffect& e = *manager->effect();
  EXPECT_EQ(e.clip, "Ripple") << "the look's first state is the clip";
  EXPECT_EQ(e.animator()->CurrentStateName(), "Ripple");
  eng.RunFrames(3);  // 0.05 s
  EXPECT_FALSE(e.gameObject().activeSelf());
}
