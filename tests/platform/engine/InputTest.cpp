/*
 * Tests the scripted input source by queuing presses, pointer moves, touches and scripts and
 * reading them back frame by frame. Queued input takes effect at the next BeginFrame, so a test
 * queues first, steps, then queries; edges, swipes, wheel turns and mouse movement last for one
 * frame. Text scripts pass through a parser that reports errors by file name and line, and an
 * accepted script plays relative to a base frame. The last test runs the same source inside an
 * Engine, where a component reads it during Update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

// Drives a scripted source frame by frame, as Engine::Frame does.
struct InputFixture : ::testing::Test {
  ScriptedInput in;
  std::uint64_t frame = 0;
  // The counter is raised before use, so the first frame of a test is frame 1.
  void Step() { in.BeginFrame(++frame); }

  // One letter per frame for an action: D down (and held), H held, U up, . idle.
  std::string Trace(const std::string& action, int frames, int player = 0) {
    std::string out;
    for (int i = 0; i < frames; ++i) {
      Step();
      const bool d = in.GetButtonDown(player, action), h = in.GetButton(player, action), u = in.GetButtonUp(player, action);
      // Down is tested before held because a button is both in its first frame. In the other order
      // D would come out as H.
      out += d ? 'D' : h ? 'H' : u ? 'U' : '.';
    }
    return out;
  }
};

}  // namespace

TEST_F(InputFixture, PressHoldAndReleaseEdges) {
  in.Press("Undo");
  EXPECT_FALSE(in.GetButtonDown(0, "Undo")) << "nothing before the next frame begins";
  // A press lasts one frame, so its release edge comes in the very next one.
  EXPECT_EQ(Trace("Undo", 3), "DU.");

  in.Hold("Select", 3);
  EXPECT_EQ(Trace("Select", 5), "DHHU.");

  in.Hold("Back", 0);  // until released
  EXPECT_EQ(Trace("Back", 4), "DHHH");
  in.Release("Back");
  EXPECT_EQ(Trace("Back", 2), "U.");

  // Pressing again while held starts a new press: a new down, the old release forgotten.
  in.Hold("Undo", 2);
  Step();
  // The first hold would have released two frames after its down, which is the second frame of the
  // trace below. An H there shows that this release was dropped.
  in.Hold("Undo", 3);
  EXPECT_EQ(Trace("Undo", 5), "DHHU.");
}

TEST_F(InputFixture, ActionsBelongToTheirPlayer) {
  // The second argument is the axis value and the third is the player.
  in.Press("Select", 1, 1);
  Step();
  EXPECT_FALSE(in.GetButtonDown(0, "Select"));
  EXPECT_TRUE(in.GetButtonDown(1, "Select"));
}

// A frame with one press answers from that press alone; frames with more, with repeats or with other
// players' presses must answer exactly as well, and every hold ends for its own player only.
TEST_F(InputFixture, DownAnswersForEveryPressOfItsFrameAndHoldsEndForTheirOwnPlayer) {
  struct Press {
    const char* action;
    int player;
  };
  struct Frame {
    std::vector<Press> presses;
    std::string down;  // per query below: 1 down this frame, 0 not
  };
  const Press queries[] = {{"Undo", 0}, {"Select", 0}, {"Back", 0}, {"Undo", 1}, {"Select", 1}};
  // Undo is pressed in two frames running, so the second press must read as down although the
  // first is due for release. A repeated press in one frame still gives one down, and the order of
  // presses within a frame does not matter.
  const Frame frames[] = {
      {{{"Undo", 0}}, "10000"},
      {{{"Select", 0}, {"Undo", 0}}, "11000"},
      {{{"Back", 0}, {"Back", 0}}, "00100"},
      {{}, "00000"},
      {{{"Undo", 1}}, "00010"},
      {{{"Select", 1}, {"Select", 0}, {"Undo", 1}}, "01011"},
  };
  for (std::size_t f = 0; f < std::size(frames); ++f) {
    for (const Press& p : frames[f].presses) in.Press(p.action, 1.0f, p.player);
    Step();
    std::string down;
    for (const Press& q : queries) down += in.GetButtonDown(q.player, q.action) ? '1' : '0';
    EXPECT_EQ(down, frames[f].down) << "frame " << f;
  }

  // Both holds go down in the first step. In the second, player 1's one-frame hold is released
  // while player 0 is on the second of its three frames; player 0 lets go in the fourth step.
  in.Hold("Select", 3, 1.0f, 0);
  in.Hold("Select", 1, 1.0f, 1);
  Step();
  Step();
  EXPECT_TRUE(in.GetButton(0, "Select")) << "player 1's release leaves player 0's hold";
  EXPECT_TRUE(in.GetButtonUp(1, "Select"));
  in.Release("Select", 1);  // nothing held: no effect on player 0
  Step();
  Step();
  EXPECT_TRUE(in.GetButtonUp(0, "Select"));
}

TEST_F(InputFixture, ShortPressTurnsTrueOnceHeldLongerThanTheShortPressTime) {
  struct Case {
    double seconds;
    int firstHeldFrame;  // frames after the down frame
  };
  // At 60 Hz 0.3 s is 18 frames; "longer than" makes it the 19th frame after the press.
  for (Case c : {Case{InputService::kDefaultShortPressTime, 19}, Case{0.1, 7}, Case{0.0, 1}}) {
    ScriptedInput input;
    input.SetShortPressTime(c.seconds);
    input.Hold("Undo", 30);
    std::vector<int> shortFrames;
    for (int k = 0; k < 32; ++k) {
      // Starting at 100 means the held time has to be counted from the press and not from frame
      // zero.
      input.BeginFrame(100 + static_cast<std::uint64_t>(k));
      if (input.GetButtonShortPress(0, "Undo")) shortFrames.push_back(k);
    }
    ASSERT_FALSE(shortFrames.empty()) << c.seconds;
    EXPECT_EQ(shortFrames.front(), c.firstHeldFrame) << c.seconds;
    EXPECT_EQ(shortFrames.back(), 29) << "true on every held frame, false once released";
    // Frame 0 is the down and frame 29 the last one held, so the default time gives frames 19 to
    // 29, which is 11. With a time of 0 the down frame itself does not count, as zero is not
    // longer than zero.
    EXPECT_EQ(shortFrames.size(), static_cast<std::size_t>(30 - c.firstHeldFrame)) << c.seconds;
  }
}

TEST_F(InputFixture, AxisCarriesTheDirectionWhileTheActionIsActive) {
  struct Case {
    const char* action;
    float axis;
  };
  for (Case c : {Case{"Horizontal", -1}, Case{"Horizontal", 1}, Case{"Vertical", -1}, Case{"Mouse ScrollWheel", 0.5f}}) {
    in.Hold(c.action, 2, c.axis);
    Step();
    EXPECT_EQ(in.GetAxis(0, c.action), c.axis) << c.action;
    Step();
    EXPECT_EQ(in.GetAxis(0, c.action), c.axis) << c.action;
    // The extra step lets the hold end before the next case, which may use the same action with
    // the opposite direction.
    Step();
    EXPECT_EQ(in.GetAxis(0, c.action), 0.0f) << c.action << " idle once released";
  }
}

TEST_F(InputFixture, AnyButtonCountsEveryDeviceButNotMovement) {
  // The pad has id 7 but is addressed by its index, 0, and needs a step to be connected before the
  // pad button case can use it.
  in.ConnectPad("Pad", 7);
  Step();
  struct Case {
    const char* what;
    std::function<void(ScriptedInput&)> act;
    bool counts;
  };
  const std::vector<Case> cases = {
      {"action press", [](ScriptedInput& s) { s.Press("Select"); }, true},
      {"mouse click", [](ScriptedInput& s) { s.Click({5, 5}); }, true},
      {"keyboard key", [](ScriptedInput& s) { s.PressAnyKey(); }, true},
      {"pad button", [](ScriptedInput& s) { s.PressPadButton(0); }, true},
      {"mouse move", [](ScriptedInput& s) { s.SetMousePosition({50, 60}); }, false},
      {"touch", [](ScriptedInput& s) { s.BeginTouch(1, {3, 3}); }, false},
      {"swipe", [](ScriptedInput& s) { s.Swipe({0, 1}); }, false},
  };
  for (const Case& c : cases) {
    c.act(in);
    Step();
    EXPECT_EQ(in.GetAnyButtonDown(), c.counts) << c.what;
    // A second step for each case also keeps one case's press from being counted in the next.
    Step();
    EXPECT_FALSE(in.GetAnyButtonDown()) << c.what << ": only in its own frame";
  }
  Step();
  in.PressAnyKey();
  Step();
  EXPECT_TRUE(in.GetAnyKeyDown());
  EXPECT_FALSE(in.GetAnyMouseButtonDown());
}

TEST_F(InputFixture, MouseMovementClickAndWheel) {
  in.SetMousePosition({10, 20});
  // This frame sets the starting point. Movement is the difference from the previous frame: (40,
  // 10) minus (10, 20) is (30, -10), so a click also moves the pointer.
  Step();
  in.Click({40, 10});
  in.SetMouseWheel(-1);
  Step();
  EXPECT_EQ(in.MousePosition(), Vec2(40, 10));
  EXPECT_EQ(in.MouseMovement(), Vec2(30, -10));
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButton(1));
  EXPECT_EQ(in.MouseWheel(), -1.0f);
  Step();
  EXPECT_EQ(in.MouseMovement(), Vec2(0, 0));
  // Click needs no matching release, since the button goes up by itself in the frame after.
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_EQ(in.MouseWheel(), 0.0f);
  EXPECT_FALSE(in.GetMouseButton(-1)) << "out-of-range buttons read as up";
}

TEST_F(InputFixture, TouchPhasesFollowTheFingerAndEndedTouchesLeaveAfterOneFrame) {
  std::vector<std::string> log;
  // Writes one frame's touches as finger:phase@x, so the whole life of several fingers can be
  // compared as a list of strings.
  auto snapshot = [&] {
    std::string s;
    for (int i = 0; i < in.TouchCount(); ++i) {
      const Touch t = in.GetTouch(i);
      s += std::to_string(t.fingerId) + ":" + ToString(t.phase) + "@" + std::to_string(static_cast<int>(t.position.x)) + " ";
    }
    log.push_back(s);
  };
  in.BeginTouch(1, {10, 10});
  Step(), snapshot();
  in.BeginTouch(2, {50, 50});
  Step(), snapshot();
  in.MoveTouch(1, {12, 10});
  Step(), snapshot();
  // An ended or cancelled touch is still listed for the frame in which it ends, at its last
  // position, and the list is empty one frame later.
  in.EndTouch(1);
  in.CancelTouch(2);
  Step(), snapshot();
  Step(), snapshot();
  in.BeginTouch(3, {5, 5});
  // A move in the same frame as the start updates the position but keeps the phase at Began, so a
  // reader does not miss the beginning.
  in.MoveTouch(3, {6, 5});
  in.MoveTouch(9, {1, 1});  // never began: ignored
  Step(), snapshot();
  EXPECT_EQ(log, (std::vector<std::string>{
                     "1:Began@10 ",
                     "1:Stationary@10 2:Began@50 ",
                     "1:Moved@12 2:Stationary@50 ",
                     "1:Ended@12 2:Canceled@50 ",
                     "",
                     "3:Began@6 ",
                 }));
  EXPECT_EQ(in.GetTouch(5).fingerId, 0) << "an index past the end reads as an empty touch";
}

TEST_F(InputFixture, DeviceNoticesPadsAndSwipesArriveInTheirFrame) {
  std::vector<std::string> notices;
  in.OnDeviceConnected.Subscribe([&](const InputDevice& d) {
    notices.push_back("+" + d.name + "#" + std::to_string(d.id) + " " + ToString(d.type));
  });
  in.OnDeviceDisconnected.Subscribe([&](const InputDevice& d) { notices.push_back("-" + d.name); });
  std::vector<Vec2> swipes;
  in.OnSwipe.Subscribe([&](Vec2 v) { swipes.push_back(v); });

  in.ConnectPad("Pad A", 4);
  in.Swipe({-1, 0});
  // Device events wait for the next BeginFrame as button presses do, so listeners must not have
  // been called yet.
  EXPECT_TRUE(notices.empty());
  Step();
  EXPECT_EQ(notices, (std::vector<std::string>{"+Pad A#4 Gamepad"}));
  EXPECT_EQ(in.PadCount(), 1);
  EXPECT_EQ(in.SwipeThisFrame(), std::optional<Vec2>(Vec2(-1, 0)));
  EXPECT_EQ(swipes.size(), 1u);
  in.SetPadAxis(0, 2, -0.75f);
  in.PressPadButton(0);
  Step();
  EXPECT_FALSE(in.SwipeThisFrame().has_value());
  // Pads are read by index, 0 here, but connected and disconnected by id, 4. Once the pad is gone
  // its axis reads as 0.
  EXPECT_EQ(in.GetPadAxis(0, 2), -0.75f);
  EXPECT_TRUE(in.GetAnyPadButtonDown(0));
  EXPECT_FALSE(in.GetAnyPadButtonDown(1));
  in.DisconnectPad(4);
  in.DisconnectPad(99);  // unknown: nothing
  Step();
  EXPECT_EQ(notices.back(), "-Pad A");
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(in.PadCount(), 0);
  EXPECT_EQ(in.GetPadAxis(0, 2), 0.0f);
}

// "touch X Y" is a tap: the tap finger down in that frame, lifted at the same point in the next.
TEST_F(InputFixture, ATapLineTouchesDownAndLiftsOffInTheNextFrame) {
  std::vector<std::string> errors;
  auto script = InputScript::Parse("3 touch 40 50\n5 touch 60 70\n", "tap.txt", errors);
  ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors.front());
  // A fresh source with no base frame set, so script frames and frame numbers are the same. It
  // hides the fixture's member of the same name.
  ScriptedInput in;
  in.LoadScript(*script);
  std::vector<std::pair<TouchPhase, Vec2>> seen;
  // Seven frames reach the second lift in frame 6. The first tap lifts in frame 4, before the
  // second touches down in 5 with the same finger id.
  for (std::uint64_t f = 0; f < 7; ++f) {
    in.BeginFrame(f);
    for (int i = 0; i < in.TouchCount(); ++i) {
      EXPECT_EQ(in.GetTouch(i).fingerId, InputScript::kTapFinger);
      seen.emplace_back(in.GetTouch(i).phase, in.GetTouch(i).position);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::pair<TouchPhase, Vec2>>{{TouchPhase::Began, {40, 50}},
                                                           {TouchPhase::Ended, {40, 50}},
                                                           {TouchPhase::Began, {60, 70}},
                                                           {TouchPhase::Ended, {60, 70}}}));
}

TEST_F(InputFixture, ScriptParsesEveryCommandInFrameOrder) {
  std::vector<std::string> errors;
  auto script = InputScript::Parse(
      "; header comment\n"
      "\n"
      "5 touch 2 10.5 20 began\n"
      "0 press Horizontal -1   ; left\n"
      "0 press \"Mouse ScrollWheel\" 0.5\n"
      "1 press Mouse ScrollWheel -1\n"
      "2 hold Undo 20\n"
      "2 hold Vertical 4 -1\n"
      "3 mouse 7 8\n"
      "3 click 9 10\n"
      "4 wheel -2\n"
      "4 key\n"
      "6 touch 2 11 20 moved\n"
      "7 touch 2 11 20 ended\n"
      "8 swipe 0 -1\n",
      "walk.txt", errors);
  ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors.front());
  const auto& ev = script->events();
  ASSERT_EQ(ev.size(), 13u);
  std::vector<int> lines;
  for (const auto& e : ev) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 3, 13, 14, 15})) << "stable by frame";
  EXPECT_EQ(ev[0].action, "Horizontal");
  EXPECT_EQ(ev[0].value, -1.0f);
  EXPECT_EQ(ev[1].action, "Mouse ScrollWheel");
  EXPECT_EQ(ev[1].value, 0.5f);
  EXPECT_EQ(ev[2].action, "Mouse ScrollWheel") << "unquoted names with spaces work too";
  EXPECT_EQ(ev[3].verb, InputVerb::Hold);
  EXPECT_EQ(ev[3].frames, 20);
  // A hold with no axis given gets 1.
  EXPECT_EQ(ev[3].value, 1.0f);
  EXPECT_EQ(ev[4].frames, 4);
  EXPECT_EQ(ev[4].value, -1.0f);
  EXPECT_EQ(ev[6].verb, InputVerb::Click);
  EXPECT_EQ(ev[6].point, Vec2(9, 10));
  EXPECT_EQ(ev[7].value, -2.0f);
  EXPECT_EQ(ev[9].point, Vec2(10.5f, 20));
  EXPECT_EQ(ev[11].phase, TouchPhase::Ended);
  EXPECT_EQ(ev[12].point, Vec2(0, -1));
  // 2 + 20 is 22, well after the last line's frame 8, so the end depends on when holds release and
  // not just on where events start.
  EXPECT_EQ(script->EndFrame(), 22u) << "the hold from frame 2 releases in frame 22";
}

TEST_F(InputFixture, BadScriptLinesNameTheirLineAndRejectTheScript) {
  struct Case {
    const char* line;
    const char* message;
  };
  // An axis of 0 is refused along with values outside the range. The row for a moved touch is well
  // formed and fails on the order of touches instead.
  const Case cases[] = {
      {"x press Undo", "a line starts with a frame number"},
      {"-1 press Undo", "a line starts with a frame number"},
      {"3", "missing command"},
      {"3 jump Undo", "unknown command 'jump'"},
      {"3 press", "press needs an action"},
      {"3 press Horizontal 2", "press axis must be between -1 and 1"},
      {"3 press Horizontal 0", "press axis must be between -1 and 1"},
      {"3 press \"Undo", "unterminated quote"},
      {"3 hold Undo", "hold needs an action and a number of frames"},
      {"3 hold Undo 0", "hold frames must be at least 1"},
      {"3 hold Undo x", "hold needs a number of frames"},
      {"3 hold Vertical 4 3", "hold axis must be between -1 and 1"},
      {"3 mouse 1", "mouse needs X and Y"},
      {"3 click a 2", "click coordinates must be numbers"},
      {"3 wheel", "wheel needs one delta"},
      {"3 key 1", "key takes no values"},
      {"3 touch 1 2 3", "touch needs X Y for a tap, or ID X Y and a phase"},
      {"3 touch -4 2 3 began", "touch id must be a whole number"},
      {"3 touch 1 2 3 flying", "touch phase must be"},
      {"3 touch 1 2 3 moved", "touch 1 has not begun"},
      {"3 swipe 1", "swipe needs DX and DY"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // The bad line is the third, after a command and a comment and before another command. One
    // error with the prefix bad.txt:3: shows that its neighbours were accepted and the comment was
    // counted.
    const std::string text = std::string("0 press Undo\n; fine\n") + c.line + "\n4 press Select\n";
    EXPECT_FALSE(InputScript::Parse(text, "bad.txt", errors).has_value()) << c.line;
    ASSERT_EQ(errors.size(), 1u) << c.line;
    // A search with rfind from position 0 can match at the start alone, so this tests for a
    // prefix.
    EXPECT_EQ(errors[0].rfind("bad.txt:3: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
}

TEST_F(InputFixture, TouchOrderIsCheckedAcrossTheWholeScript) {
  std::vector<std::string> errors;
  EXPECT_FALSE(InputScript::Parse("5 touch 1 0 0 ended\n"
                                  "2 touch 1 0 0 began\n"
                                  "2 touch 1 0 0 moved\n"
                                  "6 touch 1 0 0 moved\n"
                                  "7 touch 1 0 0 began\n"
                                  "7 touch 2 0 0 began\n"
                                  "8 touch 2 0 0 began\n",
                                  "t.txt", errors)
                   .has_value());
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "t.txt:3: touch 1 already has a phase in frame 2",
                        "t.txt:4: touch 1 has not begun",
                        "t.txt:7: touch 2 has already begun",
                    }));
}

TEST_F(InputFixture, ScheduledScriptPlaysFromItsBaseFrame) {
  std::vector<std::string> errors;
  ASSERT_TRUE(in.LoadScript("0 press Select\n"
                            "1 swipe 0 1\n"
                            "2 hold Undo 2\n"
                            "2 click 5 6\n"
                            "3 touch 1 10 20 began\n"
                            "4 touch 1 10 20 ended\n",
                            "play.txt", errors));
  // Script frame 0 now falls on frame 10, so frame 9 below must show nothing.
  in.SetScriptBaseFrame(10);
  std::vector<std::string> log;
  for (std::uint64_t f = 9; f <= 16; ++f) {
    in.BeginFrame(f);
    std::string s;
    if (in.GetButtonDown(0, "Select")) s += "Select ";
    if (in.GetButtonDown(0, "Undo")) s += "UndoDown ";
    if (in.GetButtonUp(0, "Undo")) s += "UndoUp ";
    if (in.GetMouseButtonDown(0)) s += "Click ";
    if (in.GetMouseButtonUp(0)) s += "Lift ";
    if (in.SwipeThisFrame()) s += "Swipe ";
    if (in.TouchCount() > 0) s += std::string("Touch") + ToString(in.GetTouch(0).phase) + " ";
    // The hold from script frame 2 lasts 2 frames and releases in script frame 4, which is frame
    // 14. The script counts as finished in that frame, when its last release and the touch's end
    // arrive.
    if (in.ScriptFinished()) s += "done";
    log.push_back(s);
  }
  EXPECT_EQ(log, (std::vector<std::string>{
                     "",
                     "Select ",
                     "Swipe ",
                     "UndoDown Click ",
                     "Lift TouchBegan ",
                     "UndoUp TouchEnded done",
                     "done",
                     "done",
                 }));
}

TEST_F(InputFixture, RejectedScriptLeavesTheLoadedOneInPlace) {
  std::vector<std::string> errors;
  // The streamed message is evaluated only when the assertion fails, so at(0) does not throw on
  // the empty list of a successful load.
  ASSERT_TRUE(in.LoadScriptFile(TEST_DATA_DIR "/engine/input_script.txt", errors)) << errors.at(0);
  // The first line is valid by itself, but one bad line rejects the whole text. The last check of
  // the test confirms that its Undo was not played.
  EXPECT_FALSE(in.LoadScript("0 press Undo\n1 fly\n2 hold\n", "broken.txt", errors));
  EXPECT_EQ(errors.size(), 2u) << "every bad line is reported";
  EXPECT_FALSE(in.LoadScriptFile(TEST_DATA_DIR "/engine/no_such_script.txt", errors));
  EXPECT_NE(errors.back().find("no_such_script.txt: cannot be read: no such file"), std::string::npos) << errors.back();
  // The fixture's first step is frame 1, so this lines script frame 0 up with the start of the
  // trace.
  in.SetScriptBaseFrame(1);
  EXPECT_EQ(Trace("Options", 2), "DU");
  EXPECT_EQ(Trace("Horizontal", 4), "DHHU");
  EXPECT_FALSE(in.GetButtonDown(0, "Undo"));
}

namespace {
struct InputReader : Component {
  // Not owned; the vector must outlive the component that writes to it.
  std::vector<std::string>* log;
  explicit InputReader(std::vector<std::string>* l) : log(l) {}
  void Update() override {
    InputService& in = engine().input();
    if (in.GetButtonDown(0, "Select")) log->push_back("down@" + std::to_string(time().FrameCount()));
    if (in.GetButtonShortPress(0, "Select")) log->push_back("short@" + std::to_string(time().FrameCount()));
  }
};
}  // namespace

TEST(InputEngine, TheEngineFeedsItsScriptedInputEachFrame) {
  // Declared before the engine, so it is destroyed after the engine and the component that points
  // at it.
  std::vector<std::string> log;
  Engine e;
  e.scene().CreateGameObject("reader").AddComponent<InputReader>(&log);
  auto* in = dynamic_cast<ScriptedInput*>(&e.input());
  ASSERT_NE(in, nullptr) << "the default source is scripted";
  in->SetShortPressTime(2.0 / 60.0);
  // One frame passes before the hold is queued, which puts the down in frame 2.
  e.Frame();
  in->Hold("Select", 4);
  e.RunFrames(6);
  // The hold covers frames 2 to 5. In frame 4 it has lasted exactly 2/60 s, which is not yet
  // longer than the limit, so the short press shows in frame 5 alone and the button is up in frame
  // 6.
  EXPECT_EQ(log, (std::vector<std::string>{"down@2", "short@5"}));
}
