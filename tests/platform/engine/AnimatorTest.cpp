#include "platform/engine/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

using namespace engine;

namespace {

const std::string kDataDir = std::string(TEST_DATA_DIR) + "/engine/";

// Records the animation events the object receives, with the frame they arrive in.
struct EventLog : Component {
  std::vector<std::string> calls;
  std::function<void(std::string_view)> onEvent;
  void OnAnimationEvent(std::string_view functionName) override {
    calls.push_back(std::string(functionName) + "@" + std::to_string(time().FrameCount()));
    if (onEvent) onEvent(functionName);
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest()
      : controller(AnimatorController::Load(kDataDir + "animator_hero.json")),
        go(e.scene().CreateGameObject("hero")),
        renderer(go.AddComponent<SpriteRenderer>()),
        anim(go.AddComponent<Animator>(controller)),
        events(go.AddComponent<EventLog>()) {}

  std::shared_ptr<AnimatorController> controller;
  Engine e;
  GameObject& go;
  SpriteRenderer& renderer;
  Animator& anim;
  EventLog& events;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(AnimatorTest, FixtureLoadsCleanly) {
  EXPECT_TRUE(controller->errors().empty()) << controller->errors().front();
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(anim.GetFloat("FaceY"), -1.0f);
}

TEST_F(AnimatorTest, LoopingTimeGrowsPastOneAndOtherClipsStopAtOne) {
  e.RunFrames(45);  // Idle: 3 frames at 6 per second, 0.5 s
  EXPECT_NEAR(anim.NormalizedTime(), 1.5, 1e-4);

  anim.Play("Hold");  // 0.25 s, no next state
  e.RunFrames(30);
  EXPECT_TRUE(anim.IsInState("Hold"));
  EXPECT_FLOAT_EQ(anim.NormalizedTime(), 1.0f);

  anim.Play("Idle");
  anim.speed = 2;
  e.clock().SetTimeScale(0.5);
  e.RunFrames(15);
  EXPECT_NEAR(anim.NormalizedTime(), 0.5, 1e-4) << "scaled time × speed";
  anim.speed = -1;
  e.RunFrames(5);
  EXPECT_NEAR(anim.NormalizedTime(), 0.5, 1e-4) << "a negative speed pauses";
}

TEST_F(AnimatorTest, ClipEndEntersTheNextStateAndEventsFireAtTheirFrames) {
  anim.Play("Attack");  // 0.5 s = 30 frames; moments at 0.1 s, 0.25 s and the end
  e.RunFrames(29);
  EXPECT_TRUE(anim.IsInState("Attack"));
  e.Frame();
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_FLOAT_EQ(anim.NormalizedTime(), 0.0f);
  EXPECT_EQ(events.calls, (Calls{"Whoosh@6", "TriggerAnimationEvent@15", "AttackEnd@30"}));
}

TEST_F(AnimatorTest, EachEventFiresOncePerPassAlsoWhenAFrameJumpsOverIt) {
  anim.speed = 10;  // a third of the clip per frame
  anim.Play("Attack");
  e.RunFrames(5);
  EXPECT_EQ(events.calls, (Calls{"Whoosh@1", "TriggerAnimationEvent@2", "AttackEnd@3"}));

  events.calls.clear();
  anim.speed = 1;
  anim.Play("Fire");  // loops every 0.25 s with a moment at 0
  e.RunFrames(30);
  EXPECT_EQ(events.calls, (Calls{"Spark@6", "Spark@20", "Spark@35"}));

  events.calls.clear();
  anim.speed = 37.5f;  // two and a half passes per frame
  anim.Play("Fire");
  e.RunFrames(2);
  EXPECT_EQ(events.calls.size(), 6u);
}

TEST_F(AnimatorTest, PlayStartsFromANormalizedTime) {
  struct Case {
    float start;
    Calls expected;  // events of the whole run to the clip's end
  };
  const Case cases[] = {
      {0.0f, {"Whoosh", "TriggerAnimationEvent", "AttackEnd"}},
      {0.5f, {"TriggerAnimationEvent", "AttackEnd"}},  // the starting moment itself counts
      {0.6f, {"AttackEnd"}},
      {7.0f, {"AttackEnd"}},  // clamped to the end
  };
  for (const Case& c : cases) {
    events.calls.clear();
    anim.Play("Attack", c.start);
    EXPECT_NEAR(anim.NormalizedTime(), std::min(c.start, 1.0f), 1e-6);
    e.RunFrames(31);
    Calls names;
    for (const auto& call : events.calls) names.push_back(call.substr(0, call.find('@')));
    EXPECT_EQ(names, c.expected) << "from " << c.start;
  }
  anim.Play("Fire", 0.4f);
  e.Frame();
  anim.Play("Fire", 0.05f);
  EXPECT_NEAR(anim.NormalizedTime(), 0.05, 1e-6) << "playing the current state again restarts it";
}

TEST_F(AnimatorTest, InstantModeRunsAClipToItsEndAtTheNextFrame) {
  e.clock().SetInstantMode(true);
  anim.Play("Attack");
  e.Frame();
  EXPECT_EQ(events.calls, (Calls{"Whoosh@1", "TriggerAnimationEvent@1", "AttackEnd@1"}));
  EXPECT_TRUE(anim.IsInState("Idle"));
  e.Frame();
  EXPECT_NEAR(anim.NormalizedTime(), 1.0 / 30, 1e-4) << "looping clips keep their pace";

  anim.speed = 0;
  anim.Play("Hold");
  e.RunFrames(3);
  EXPECT_FLOAT_EQ(anim.NormalizedTime(), 0.0f) << "a paused clip stays paused";
}

TEST_F(AnimatorTest, AReceiverThatPlaysAnotherStateEndsTheStep) {
  events.onEvent = [&](std::string_view fn) {
    if (fn == "Whoosh") anim.Play("Hold");
  };
  anim.speed = 30;  // the whole clip in one frame
  anim.Play("Attack");
  e.Frame();
  EXPECT_EQ(events.calls, (Calls{"Whoosh@1"}));
  EXPECT_TRUE(anim.IsInState("Hold")) << "not the clip's next state";
}

// Where nothing is drawn the scene stops updating an eventless loop; whatever enters another state or
// controller, or drawing again, must bring it back at the frame it would have run in.
TEST_F(AnimatorTest, AnIdleLoopOfAnUnpresentedEngineWakesForEveryChange) {
  e.SetPresented(false);
  e.RunFrames(10);
  EXPECT_FLOAT_EQ(anim.NormalizedTime(), 0.0f) << "an eventless loop waits where nothing is drawn";

  anim.Play("Attack");  // 30 frames, then Idle again
  e.RunFrames(30);
  EXPECT_EQ(events.calls, (Calls{"Whoosh@16", "TriggerAnimationEvent@25", "AttackEnd@40"}));
  EXPECT_TRUE(anim.IsInState("Idle"));

  events.calls.clear();
  anim.Play("Fire");  // a loop with an event keeps running
  e.RunFrames(15);
  EXPECT_EQ(events.calls, (Calls{"Spark@41", "Spark@55"}));

  anim.Play("Idle");
  e.RunFrames(5);
  e.SetPresented(true);
  e.RunFrames(6);
  EXPECT_NEAR(anim.NormalizedTime(), 6.0 / 30, 1e-4) << "drawing again moves the loop on";

  e.SetPresented(false);
  e.RunFrames(3);
  auto hold = AnimatorController::Parse(R"({"states": [{"name": "Once", "length": 0.1,
      "events": [{"time": 1, "function": "Done"}]}]})", "once");
  anim.SetController(hold);
  e.RunFrames(6);
  EXPECT_EQ(events.calls.back(), "Done@75") << "a new controller's state runs";
}

namespace {
// Logs its name when updated and runs a hook, to wake animators from inside the update pass.
struct UpdateProbe : Component {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::function<void()> hook;
  void Update() override {
    log->push_back(name + "@" + std::to_string(time().FrameCount()));
    if (hook) hook();
  }
};
}  // namespace

// Idle animators wait outside the scene's update pass; one woken during the pass runs in it when it
// comes later in creation order, and the components around it keep their order and run once.
TEST(AnimatorIdle, AnAnimatorWokenDuringTheUpdatePassRunsInItOnlyWhenItComesLater) {
  auto controller = AnimatorController::Load(kDataDir + "animator_hero.json");
  Engine e;
  e.SetPresented(false);
  std::vector<std::string> log;
  auto probe = [&](const char* name) -> UpdateProbe& {
    auto& p = e.scene().CreateGameObject(name).AddComponent<UpdateProbe>();
    p.name = name;
    p.log = &log;
    return p;
  };
  Animator& early = e.scene().CreateGameObject("early").AddComponent<Animator>(controller);
  UpdateProbe& waker = probe("waker");
  Animator& late = e.scene().CreateGameObject("late").AddComponent<Animator>(controller);
  probe("last");
  e.RunFrames(3);  // both animators idle in "Idle"
  log.clear();

  waker.hook = [&] {
    early.Play("Hold");  // 0.25 s = 15 frames
    late.Play("Hold");
    waker.hook = nullptr;
  };
  e.Frame();
  EXPECT_FLOAT_EQ(early.NormalizedTime(), 0.0f) << "came before the waker: next frame";
  EXPECT_NEAR(late.NormalizedTime(), 1.0 / 15, 1e-4) << "comes after the waker: this frame";
  e.Frame();
  EXPECT_NEAR(early.NormalizedTime(), 1.0 / 15, 1e-4);
  EXPECT_NEAR(late.NormalizedTime(), 2.0 / 15, 1e-4);
  EXPECT_EQ(log, (Calls{"waker@4", "last@4", "waker@5", "last@5"}));

  waker.hook = [&] { late.Play("Attack"); };  // awake already: a plain restart
  e.Frame();
  EXPECT_NEAR(late.NormalizedTime(), 1.0 / 30, 1e-4);
  waker.hook = nullptr;
  early.Play("Idle");
  late.Play("Idle");
  e.RunFrames(2);
  e.scene().Destroy(&late.gameObject());
  e.Frame();
  early.Play("Hold");  // wakes while its neighbour has gone
  e.Frame();
  EXPECT_NEAR(early.NormalizedTime(), 1.0 / 15, 1e-4);
}

TEST_F(AnimatorTest, NearestVariantGivesTheSpriteAndTheRendererFollows) {
  anim.Play("Move");
  struct Case {
    float x, y;
    const char* sprite;
  };
  const Case cases[] = {{1, 0, "move_r0"}, {-1, 0, "move_l0"}, {0.2f, 0.9f, "move_u0"}, {0, -1, "move_d0"}, {0.9f, -0.3f, "move_r0"}};
  for (const Case& c : cases) {
    anim.SetFloat("FaceX", c.x);
    anim.SetFloat("FaceY", c.y);
    EXPECT_EQ(anim.CurrentSprite(), c.sprite) << c.x << "," << c.y;
  }
  e.RunFrames(14);
  EXPECT_EQ(renderer.sprite, "move_r0");
  e.Frame();  // 0.25 s: the second frame at 4 per second
  EXPECT_EQ(renderer.sprite, "move_r1");
  e.RunFrames(15);
  EXPECT_EQ(renderer.sprite, "move_r0") << "wraps with the loop";

  anim.Play("Look");
  anim.SetFloat("Index", 0.8f);
  e.Frame();
  EXPECT_EQ(renderer.sprite, "look_1");
  anim.Play("Hold");  // no frames: the renderer keeps what it shows
  e.Frame();
  EXPECT_EQ(renderer.sprite, "look_1");
}

TEST_F(AnimatorTest, TheShownFrameChangesOnTheStepItsTimeBeginsOverManyPasses) {
  // Idle: 3 frames at 6 per second, so each frame shows for 10 steps of 1/60 s, through 200 passes.
  // A parameter change, a renderer written by others and a replay in the middle of a frame are each
  // seen at once.
  for (int step = 1; step <= 6000; ++step) {
    if (step == 3005) anim.SetFloat("FaceY", 1);  // Idle has no variants: the frame does not change
    if (step == 4003) renderer.sprite = "written_elsewhere";
    e.Frame();
    const std::string expected = "idle_" + std::to_string((step / 10) % 3);
    ASSERT_EQ(renderer.sprite, expected) << "step " << step;
  }
  anim.Play("Move");
  anim.SetFloat("FaceX", 1);
  anim.SetFloat("FaceY", 0);
  for (int step = 1; step <= 600; ++step) {
    if (step == 301) anim.SetFloat("FaceX", -1);  // mid-frame: the other variant's frame at once
    if (step == 307) anim.Play("Move", 0.5f);     // half way: the second frame at once
    e.Frame();
    // 2 frames at 4 per second: 15 steps each; from step 307 on the clip restarted at its half.
    const int shown = step < 307 ? (step / 15) % 2 : ((step - 306) / 15 + 1) % 2;
    const std::string expected = std::string(step < 301 ? "move_r" : "move_l") + std::to_string(shown);
    ASSERT_EQ(renderer.sprite, expected) << "step " << step;
  }
}

TEST_F(AnimatorTest, UnknownNamesAndAMissingControllerAreHarmless) {
  e.RunFrames(6);
  anim.Play("NoSuchState");
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_NEAR(anim.NormalizedTime(), 0.2, 1e-4);
  EXPECT_EQ(anim.GetFloat("NoSuchParameter"), 0.0f);
  anim.SetFloat("Extra", 3);
  EXPECT_EQ(anim.GetFloat("Extra"), 3.0f);

  Animator& bare = e.scene().CreateGameObject("bare").AddComponent<Animator>();
  bare.Play("Idle");
  e.Frame();
  EXPECT_EQ(bare.CurrentStateName(), "");
  EXPECT_EQ(bare.CurrentSprite(), "");
}

// FindState goes through a hash table; it must find every state, at any count and with names that
// share lengths, beginnings and ends, and nothing else.
TEST(AnimatorControllerLoad, FindStateFindsEveryStateByItsNameAndNoOther) {
  for (int count : {1, 2, 3, 7, 40}) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const std::string k = std::to_string(i);
      const std::string kinds[] = {k, "Idle " + k, "Select the long middle " + k + " of a name", k + " Idle"};
      names.push_back(kinds[i % 4]);
    }
    std::string text = R"({"states": [)";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "," : "") + std::string(R"({"name": ")") + names[i] + R"(", "length": 1})";
    text += "]}";
    auto c = AnimatorController::Parse(text, "many");
    ASSERT_TRUE(c->errors().empty()) << c->errors().front();
    ASSERT_EQ(c->states().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(c->FindState(names[i]), static_cast<int>(i)) << names[i];
      EXPECT_EQ(c->FindState(names[i] + "x"), -1) << names[i];
      EXPECT_EQ(c->FindState(("x" + names[i]).substr(0, names[i].size())), -1) << names[i];  // same length
    }
    EXPECT_EQ(c->FindState(""), -1);
    EXPECT_EQ(c->FindState("Select the long middle 9 of a nam"), -1);
  }
}

TEST(AnimatorControllerLoad, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"states": 3})", "hero.json: needs \"states\", an array"},
      {R"({"states": [{"length": 1}]})", "hero.json: states[0]: needs \"name\""},
      {R"({"states": [{"name": "A"}]})", "hero.json: states[0] \"A\": needs \"length\", or \"frames\" with a \"frameRate\""},
      {R"({"states": [{"name": "A", "length": -1}]})", "states[0] \"A\": \"length\" must be a positive number"},
      {R"({"states": [{"name": "A", "lenght": 1, "length": 1}]})", "states[0] \"A\": unknown field \"lenght\""},
      {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})", "states[1] \"A\": a state of this name already exists"},
      {R"({"states": [{"name": "A", "length": 1, "next": "B"}]})", "state \"A\": \"next\" names no state: \"B\""},
      {R"({"states": [{"name": "A", "length": 1, "loop": true, "next": "A"}]})", "\"next\" is only for clips that do not loop"},
      {R"({"states": [{"name": "A", "length": 1, "frames": ["a", 2]}]})", "states[0] \"A\": frames[1]: must be a sprite name"},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"function": "F"}]}]})", "states[0] \"A\": events[0]: needs exactly one of"},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})", "events[0]: \"time\" must be a number from 0 to 1"},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"seconds": 1.5, "function": "F"}]}]})", "events[0]: \"seconds\" must be"},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5}]}]})", "events[0]: needs \"function\""},
      {R"({"states": [{"name": "A", "length": 1, "variants": [{"at": [1], "frames": ["a"]}]}]})", "variants[0]: \"at\" must hold 2 numbers"},
      {R"({"defaultState": "Z", "states": [{"name": "A", "length": 1}]})", "hero.json: \"defaultState\": names no state: \"Z\""},
      {R"({"parameters": {"FaceX": "left"}, "states": []})", "\"parameters\".FaceX: must be a number"},
  };
  for (const Case& c : cases) {
    auto ctl = AnimatorController::Parse(c.json, "hero.json");
    ASSERT_EQ(ctl->errors().size(), 1u) << c.json;
    EXPECT_NE(ctl->errors()[0].find(c.error), std::string::npos) << ctl->errors()[0];
  }

  // The valid rest stays usable, with defaults where a value was wrong.
  auto partial = AnimatorController::Parse(R"({"states": [{"name": "Bad", "length": "long"}, {"name": "Good", "length": 2}]})", "x.json");
  ASSERT_EQ(partial->states().size(), 2u);
  EXPECT_EQ(partial->states()[0].length, 1.0);
  EXPECT_EQ(partial->states()[1].length, 2.0);
}

TEST(AnimatorControllerLoad, UnreadableFilesGiveAnEmptyControllerThatPlaysNothing) {
  const std::string broken = kDataDir + "animator_broken_syntax.json";
  auto syntax = AnimatorController::Load(broken);
  ASSERT_EQ(syntax->errors().size(), 1u);
  EXPECT_EQ(syntax->errors()[0].rfind(broken + ": line 3, column ", 0), 0u) << syntax->errors()[0];

  auto missing = AnimatorController::Load(kDataDir + "no_such_controller.json");
  ASSERT_EQ(missing->errors().size(), 1u);
  EXPECT_NE(missing->errors()[0].find("no_such_controller.json: cannot be read"), std::string::npos);

  Engine e;
  Animator& anim = e.scene().CreateGameObject("a").AddComponent<Animator>(syntax);
  anim.Play("Idle");
  e.Frame();
  EXPECT_EQ(anim.CurrentStateName(), "");
}
