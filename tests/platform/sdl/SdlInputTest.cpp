/*
 * Drives SdlInput with hand-made SDL events and checks what a game reads from it frame by frame.
 * Small builders fill in one event each; Step feeds them to HandleEvent and then calls BeginFrame,
 * so queries describe the frame that has just begun. The derived fixtures change the options by
 * platform flag or add a virtual controller whose plugging in and out comes through SDL's own
 * queue. State carries over from one Step to the next, so the steps within a test cannot be
 * reordered.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlInput.h"

using engine::TouchPhase;
using engine::Vec2;
using sdl::SdlInput;
using sdl::SdlInputOptions;

namespace {

// SDL_Event is a union whose members all start with the type, so e.type and e.key.type write the
// same storage.
SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event MouseMove(int x, int y, Uint32 ms = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.timestamp = ms;
  return e;
}
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 ms = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.timestamp = ms;
  return e;
}
// SDL leaves the sign of y as delivered and only marks the direction as flipped, so the reader has
// to negate it: 1 with flipped set counts as -1.
SDL_Event Wheel(int y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not pixels. Passing
// SDL_MOUSE_TOUCHID as the device marks a touch made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, Uint32 ms, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.timestamp = ms;
  return e;
}
SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}
// The value runs from -1 to 1; well beyond that the product would not fit Sint16. The cast cuts
// the fraction, so 0.3 becomes 9830, which is why readings are compared with a small tolerance.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value * 32767);
  return e;
}

// Feeds events the way the front end does between frames, then begins the next frame.
struct SdlInputTest : ::testing::Test {
  explicit SdlInputTest(SdlInputOptions options = {}) : in(sdl::InputBindings::Defaults(), options) {}
  SdlInput in;
  std::uint64_t frame = 0;

  // Events go in before BeginFrame, so a press in the list is seen as down in the frame begun
  // here. An empty list lets one frame pass, which turns a press into held or a release into idle.
  void Step(std::initializer_list<SDL_Event> events = {}) {
    for (const SDL_Event& e : events) in.HandleEvent(e);
    in.BeginFrame(++frame);
  }
  // D down (held), H held, U up, . idle; with the axis sign after each letter.
  std::string State(const std::string& action) const {
    // Down is asked before held, since both can be true in the frame of the press. Only player 0
    // is read.
    const char c = in.GetButtonDown(0, action) ? 'D' : in.GetButton(0, action) ? 'H' : in.GetButtonUp(0, action) ? 'U' : '.';
    const float a = in.GetAxis(0, action);
    return std::string(1, c) + (a > 0 ? "+" : a < 0 ? "-" : "");
  }
};

}  // namespace

// RIGHT stays down from the first step until the fifth while A comes and goes on top of it. The
// axis therefore runs +, +, -, + and drops to 0 with the last release, and the action is not
// released in between.
TEST_F(SdlInputTest, KeysOfOneActionShareItAndTheLatestGivesTheAxis) {
  Step({Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT)});
  EXPECT_EQ(State("Horizontal"), "D+");
  Step({Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, /*repeat=*/true)});
  EXPECT_EQ(State("Horizontal"), "H+") << "the keyboard's own repeat is no new press";
  Step({Key(SDL_KEYDOWN, SDL_SCANCODE_A)});
  EXPECT_EQ(State("Horizontal"), "D-") << "another key of the action is a new press with its axis";
  Step({Key(SDL_KEYUP, SDL_SCANCODE_A)});
  EXPECT_EQ(State("Horizontal"), "H+") << "the key still down holds the action and gives the axis back";
  Step({Key(SDL_KEYUP, SDL_SCANCODE_RIGHT)});
  EXPECT_EQ(State("Horizontal"), "U");
  Step();
  EXPECT_EQ(State("Horizontal"), ".");

  // Both events arrive before one BeginFrame, so applying the release at once would hide the tap.
  // It shows up one frame later instead, without a further event.
  Step({Key(SDL_KEYDOWN, SDL_SCANCODE_W), Key(SDL_KEYUP, SDL_SCANCODE_W)});
  EXPECT_EQ(State("Vertical"), "D+") << "a tap between two frames is down in the first";
  Step();
  EXPECT_EQ(State("Vertical"), "U");
  EXPECT_EQ(State("Player 2 does not exist"), ".");
  EXPECT_FALSE(in.GetButtonDown(1, "Vertical"));
}

TEST_F(SdlInputTest, EachDefaultKeyPressesItsAction) {
  struct Case {
    SDL_Scancode key;
    const char* action;
    const char* state;
  };
  const Case cases[] = {
      {SDL_SCANCODE_UP, "Vertical", "D+"},     {SDL_SCANCODE_S, "Vertical", "D-"},
      {SDL_SCANCODE_D, "Horizontal", "D+"},    {SDL_SCANCODE_LEFT, "Horizontal", "D-"},
      {SDL_SCANCODE_RETURN, "Select", "D+"},   {SDL_SCANCODE_ESCAPE, "Back", "D+"},
      {SDL_SCANCODE_Z, "Undo", "D+"},          {SDL_SCANCODE_R, "Restart", "D+"},
      {SDL_SCANCODE_Q, "SwitchPrevious", "D+"}, {SDL_SCANCODE_E, "SwitchNext", "D+"},
      {SDL_SCANCODE_3, "SwitchToBow", "D+"},   {SDL_SCANCODE_I, "Info", "D+"},
      {SDL_SCANCODE_RIGHTBRACKET, "NextLanguage", "D+"}, {SDL_SCANCODE_X, "StopReplay", "D+"},
  };
  for (const Case& c : cases) {
    Step({Key(SDL_KEYDOWN, c.key)});
    EXPECT_EQ(State(c.action), c.state) << c.action;
    EXPECT_TRUE(in.GetAnyKeyDown());
    EXPECT_TRUE(in.GetAnyButtonDown());
    Step({Key(SDL_KEYUP, c.key)});
  }
  Step({Key(SDL_KEYDOWN, SDL_SCANCODE_F7)});
  EXPECT_TRUE(in.GetAnyKeyDown()) << "an unbound key still tells that the keyboard is in use";
  Step();
  EXPECT_FALSE(in.GetAnyKeyDown());
}

TEST_F(SdlInputTest, AHeldKeyTurnsIntoAShortPressAndFocusLossLetsGo) {
  Step({Key(SDL_KEYDOWN, SDL_SCANCODE_Z)});
  // The press frame is counted as 1, so a result of 20 lies 19 frames later. At 60 frames a second
  // 0.3 s is 18 frames. The cap of 100 ends the loop if the short press never comes.
  int frames = 1;
  while (!in.GetButtonShortPress(0, "Undo") && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 20) << "0.3 s is 18 frames of holding, first true on the 19th after the press";
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Step({lost});
  EXPECT_EQ(State("Undo"), "U") << "a key let go in another window never reports its release";
}

TEST_F(SdlInputTest, TheMouseReadsInCanvasPixelsWithButtonsAndWheel) {
  // A 240 by 135 canvas shown at 4x in a 1000 by 600 window: 40 pixels of bar left and right, 30 above.
  in.SetScreenMapping({{}, {1000, 600}, {20, 30, 960, 540}, {240, 135}});
  // The shown picture starts at (20,30) with a scale of 960 / 240 = 4, so (420 - 20) / 4 = 100 and
  // (230 - 30) / 4 = 50.
  Step({MouseMove(420, 230)});
  EXPECT_EQ(in.MousePosition(), (Vec2{100, 50}));
  Step({MouseMove(460, 230), MouseMove(500, 270)});
  EXPECT_EQ(in.MouseMovement(), (Vec2{20, 10})) << "movement is the whole frame's";
  Step();
  EXPECT_EQ(in.MouseMovement(), (Vec2{0, 0}));

  // SDL numbers the right button 3, while the queries use 1 for right and 0 for left. The press
  // also moves the pointer: window (20,30) is the picture's corner, so it reads (0,0).
  Step({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 30)});
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_TRUE(in.GetAnyButtonDown());
  EXPECT_EQ(in.MousePosition(), (Vec2{0, 0}));
  Step({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 20, 30)});
  EXPECT_TRUE(in.GetMouseButtonUp(1));
  Step({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0)});
  EXPECT_TRUE(in.GetMouseButtonDown(0) && in.GetMouseButton(0)) << "a click between frames is held for one";
  EXPECT_LT(in.MousePosition().x, 0) << "the bars lie outside the canvas";
  Step();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.TouchCount(), 0) << "on the desktop the mouse is no finger";

  Step({Wheel(1), Wheel(2)});
  EXPECT_EQ(in.MouseWheel(), 3.0f);
  EXPECT_EQ(in.GetAxis(0, "Mouse ScrollWheel"), 3.0f);
  EXPECT_FALSE(in.GetAnyButtonDown()) << "turning the wheel presses no button";
  Step();
  EXPECT_EQ(State("Mouse ScrollWheel"), "U");
  Step({Wheel(1, /*flipped=*/true)});
  EXPECT_EQ(State("Mouse ScrollWheel"), "D-") << "a flipped wheel reports the turn the player made";
}

TEST_F(SdlInputTest, FingersReportPhasesPositionsAndSwipes) {
  in.SetScreenMapping({{}, {480, 852}, {0, 0, 480, 852}, {240, 426}});
  std::vector<Vec2> swipes;
  in.OnSwipe.Subscribe([&](Vec2 v) { swipes.push_back(v); });

  Step({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f, 1000)});
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0) << "SDL's finger ids become small numbers";
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{120, 213}));
  Step({Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f, 1010)});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  // The first finger goes 30 canvas pixels up the screen in a tenth of a second: a swipe up.
  Step({Finger(SDL_FINGERMOTION, 77, 0.5f, 0.45f, 1050), Finger(SDL_FINGERMOTION, 77, 0.5f, 0.43f, 1100)});
  // Going from 0.5 to 0.43 of the height is 0.07 * 426, about 30 canvas pixels. Both motions fall
  // into one frame, yet only one swipe is raised.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_EQ(swipes[0], (Vec2{0, 1}));
  EXPECT_EQ(in.SwipeThisFrame(), (Vec2{0, 1}));
  Step({Finger(SDL_FINGERUP, 77, 0.5f, 0.3f, 1200)});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(swipes.size(), 1u) << "one swipe per touch";
  EXPECT_FALSE(in.SwipeThisFrame());
  Step();
  ASSERT_EQ(in.TouchCount(), 1) << "an ended touch is reported for one frame";
  // GetTouch takes a place in the current list, not a finger number. With the first finger gone,
  // finger 1 moves up to place 0, and the next new touch stands at place 1 although it gets the
  // freed number 0.
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);

  Step({Finger(SDL_FINGERDOWN, 90, 0.2f, 0.2f, 2000), Finger(SDL_FINGERUP, 90, 0.2f, 0.2f, 2005)});
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began) << "a tap between two frames begins in the first";
  EXPECT_EQ(in.GetTouch(1).fingerId, 0) << "the freed number is taken again";
  Step();
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Ended);

  Step({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, 3000, SDL_MOUSE_TOUCHID)});
  EXPECT_EQ(in.TouchCount(), 1) << "touches SDL makes up from the mouse are not fingers";
}

namespace {
struct SdlInputPhone : SdlInputTest {
  SdlInputPhone() : SdlInputTest(SdlInputOptions::ForPlatformFlag(8)) {}
};
struct SdlInputConsole : SdlInputTest {
  SdlInputConsole() : SdlInputTest(SdlInputOptions::ForPlatformFlag(4)) {}
};
}  // namespace

TEST_F(SdlInputPhone, TheMouseActsAsAFinger) {
  std::vector<Vec2> swipes;
  in.OnSwipe.Subscribe([&](Vec2 v) { swipes.push_back(v); });
  Step({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, 500)});
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.GetMouseButtonDown(0)) << "it stays a mouse as well";
  // No screen mapping is set here, and window pixels read as canvas pixels. The move is (-30,4) in
  // 50 ms, which snaps to the x axis as a swipe left.
  Step({MouseMove(70, 104, 550)});
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{70, 104}));
  EXPECT_EQ(swipes, (std::vector<Vec2>{{-1, 0}}));
  Step({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 70, 104, 600)});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);

  // SDL can send a mouse press along with a real touch. Marked by SDL_TOUCH_MOUSEID it must be
  // skipped, or one finger would count twice.
  SDL_Event fromTouch = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  Step({fromTouch});
  EXPECT_EQ(in.TouchCount(), 0) << "a mouse press made up from a real finger is no second finger";
  Step({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10)});
  EXPECT_EQ(in.TouchCount(), 0) << "only the primary button is a finger";
}

TEST_F(SdlInputConsole, OnlyControllersCount) {
  Step({Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5),
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 0)});
  EXPECT_EQ(State("Horizontal"), ".");
  EXPECT_FALSE(in.GetAnyKeyDown());
  EXPECT_FALSE(in.GetAnyButtonDown());
  EXPECT_EQ(in.TouchCount(), 0);
}

namespace {

// A controller made up inside SDL, plugged in and out like a real one.
class VirtualPad {
 public:
  // SDL returns a device index, or a negative number on failure. That index is not the instance id
  // that controller events carry, which the tests get from PadInstanceId.
  VirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~VirtualPad() { Unplug(); }
  bool ok() const { return index_ >= 0; }
  // Setting the index to -1 makes a second call do nothing, so the destructor can follow an
  // explicit Unplug without detaching twice.
  void Unplug() {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }

 private:
  int index_ = -1;
};

struct SdlInputPad : SdlInputTest {
  // Pads the machine already has are taken in by the end of the first Pump. Clearing the log and
  // keeping their number as base then leaves a test with only its own pad to look at, at place
  // base.
  void SetUp() override {
    std::vector<std::string> messages;
    ASSERT_TRUE(in.OpenControllers(messages)) << messages.front();
    in.OnDeviceConnected.Subscribe([this](const engine::InputDevice& d) { log.push_back("+" + Describe(d)); });
    in.OnDeviceDisconnected.Subscribe([this](const engine::InputDevice& d) { log.push_back("-" + Describe(d)); });
    Pump();  // controllers of the machine itself come first
    log.clear();
    base = in.PadCount();
  }
  static std::string Describe(const engine::InputDevice& d) {
    return d.name + " " + std::to_string(d.id) + " " + engine::ToString(d.type);
  }
  // Hands SDL's queued events to the service, as the front end's loop does, and begins a frame.
  void Pump() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) in.HandleEvent(e);
    Step();
  }
  std::vector<std::string> log;
  int base = 0;  // the test's pad comes after these
};

}  // namespace

TEST_F(SdlInputPad, PluggingInAndOutRaisesTheDeviceEvents) {
  auto pad = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad->ok()) << SDL_GetError();
  Pump();
  ASSERT_EQ(in.PadCount(), base + 1);
  const int id = in.PadInstanceId(base);
  EXPECT_EQ(log, (std::vector<std::string>{"+Test Pad " + std::to_string(id) + " Gamepad"}));

  Step({PadButton(SDL_CONTROLLERBUTTONDOWN, id, SDL_CONTROLLER_BUTTON_A)});
  EXPECT_EQ(State("Select"), "D+");
  EXPECT_TRUE(in.GetAnyPadButtonDown(base));
  // Unplugging only tells SDL; the removal reaches the service through the queue in the next Pump.
  // That call then logs the device, drops the pad and releases Select, although no button-up is
  // sent.
  pad->Unplug();
  Pump();
  EXPECT_EQ(in.PadCount(), base);
  EXPECT_EQ(log.back(), "-Test Pad " + std::to_string(id) + " Gamepad");
  EXPECT_EQ(State("Select"), "U") << "an unplugged controller lets go of what it held";
  Step({PadButton(SDL_CONTROLLERBUTTONDOWN, id, SDL_CONTROLLER_BUTTON_A)});
  EXPECT_EQ(State("Select"), ".") << "events of a controller that is gone are dropped";
}

TEST_F(SdlInputPad, ButtonsAndTheLeftStickDriveTheActions) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  Pump();
  ASSERT_EQ(in.PadCount(), base + 1);
  const SDL_JoystickID id = in.PadInstanceId(base);

  struct Case {
    SDL_GameControllerButton button;
    const char* action;
    const char* state;
  };
  const Case buttons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Horizontal", "D-"}, {SDL_CONTROLLER_BUTTON_DPAD_UP, "Vertical", "D+"},
      {SDL_CONTROLLER_BUTTON_A, "Select", "D+"},            {SDL_CONTROLLER_BUTTON_B, "Back", "D+"},
      {SDL_CONTROLLER_BUTTON_X, "Undo", "D+"},              {SDL_CONTROLLER_BUTTON_Y, "Restart", "D+"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "SwitchPrevious", "D+"},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "SwitchNext", "D+"},
  };
  for (const Case& c : buttons) {
    Step({PadButton(SDL_CONTROLLERBUTTONDOWN, id, c.button)});
    EXPECT_EQ(State(c.action), c.state) << c.action;
    Step({PadButton(SDL_CONTROLLERBUTTONUP, id, c.button)});
    EXPECT_EQ(State(c.action), "U") << c.action;
  }

  // The stick holds from 0.5 on and lets go below the 0.2 dead zone; in between it keeps what it had.
  Step({PadAxis(id, SDL_CONTROLLER_AXIS_LEFTX, 0.3f)});
  // From rest 0.3 is under 0.5, so the action stays idle, but it is over 0.2, so the axis itself
  // is still read. Further down the same 0.3 after 0.8 reads as held.
  EXPECT_EQ(State("Horizontal"), ".");
  EXPECT_NEAR(in.GetPadAxis(base, 0), 0.3f, 1e-3);
  EXPECT_FALSE(in.GetAnyButtonDown());
  Step({PadAxis(id, SDL_CONTROLLER_AXIS_LEFTX, 0.8f)});
  EXPECT_EQ(State("Horizontal"), "D+");
  EXPECT_TRUE(in.GetAnyButtonDown()) << "pushing the stick counts as pressing";
  Step({PadAxis(id, SDL_CONTROLLER_AXIS_LEFTX, 0.3f)});
  EXPECT_EQ(State("Horizontal"), "H+");
  // The stick jumps from + to - without stopping in the dead zone, so no frame shows a release
  // between the two presses.
  Step({PadAxis(id, SDL_CONTROLLER_AXIS_LEFTX, -0.9f)});
  EXPECT_EQ(State("Horizontal"), "D-") << "swinging over is a new press";
  Step({PadAxis(id, SDL_CONTROLLER_AXIS_LEFTX, 0.1f)});
  EXPECT_EQ(State("Horizontal"), "U");
  EXPECT_EQ(in.GetPadAxis(base, 0), 0.0f) << "inside the dead zone the stick reads 0";
  Step({PadAxis(id, SDL_CONTROLLER_AXIS_LEFTY, -0.9f)});
  EXPECT_EQ(State("Vertical"), "D+") << "pushing the stick away is up";
  Step({PadAxis(id, SDL_CONTROLLER_AXIS_RIGHTX, 0.6f)});
  EXPECT_NEAR(in.GetPadAxis(base, 2), 0.6f, 1e-3) << "axes are numbered as SDL's: 2 is the right stick's x";
}
