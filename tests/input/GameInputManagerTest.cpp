/*
 * Checks how the input mode is chosen from the platform at the start and how, on the desktop, it
 * then follows the device in use. Tests script the mouse, keys and pads, run a frame so that the
 * manager sees them, and read the mode back. The mode is static and outlives both engine and test,
 * so it is set to a known value before the behaviour under test. A change of mode is also followed
 * through its effects: refreshed texts, refreshed icons and log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PlatformManager.h"
#include "input/GameInputManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Localization.h"
#include "platform/engine/Scene.h"

using Mode = GameInputManager::UIMode;
using engine::Vec2;

namespace {

const char* Name(Mode m) {
  switch (m) {
    case Mode::Keyboard: return "Keyboard";
    case Mode::Mouse: return "Mouse";
    case Mode::Gamepad: return "Gamepad";
  }
  return "?";
}

struct GameInputManagerTest : ::testing::Test {
  engine::Engine eng;
  // Members are initialised in the order they are declared, so this must stay below eng. The
  // reference cast throws if the engine's input is not the scripted one.
  engine::ScriptedInput& in = dynamic_cast<engine::ScriptedInput&>(eng.input());
  std::vector<std::string> log;
  GameInputManager* manager = nullptr;

  void Make(Platform platform, Mode before = Mode::Gamepad) {
    GameInputManager::uiMode = before;  // static: whatever an earlier test left
    // The manager picks its start mode as it is added, before a frame has run, so the platform
    // must be set first.
    eng.scene().CreateGameObject("Platform").AddComponent<PlatformManager>().SetPlatform(platform);
    manager = &eng.scene().CreateGameObject("Input").AddComponent<GameInputManager>();
    // The window's bounds matter to the mouse cases: x = 250 lies outside a width of 240.
    manager->screen.size = {240, 426};
    manager->logger = [this](std::string_view line) { log.emplace_back(line); };
  }
  // The count runs from the engine's creation, so callers compare two readings.
  std::size_t Refreshes() {
    return dynamic_cast<engine::HeadlessLocalizationService&>(eng.localization()).Calls().Count("ForceRefresh");
  }
};

}  // namespace

TEST_F(GameInputManagerTest, TheStartModeFollowsThePlatform) {
  struct Case {
    Platform platform;
    Mode before;
    Mode after;
  };
  // The first three rows begin in a mode other than the expected one, so they pass only if the
  // manager sets it; the Switch row expects Mouse to remain.
  const Case cases[] = {{Platform::STANDALONE, Mode::Gamepad, Mode::Keyboard},
                        {Platform::IOS, Mode::Keyboard, Mode::Mouse},
                        {Platform::ANDROID, Mode::Keyboard, Mode::Mouse},
                        {Platform::SWITCH, Mode::Mouse, Mode::Mouse}};
  for (const Case& c : cases) {
    engine::Engine fresh;
    GameInputManager::uiMode = c.before;
    fresh.scene().CreateGameObject("Platform").AddComponent<PlatformManager>().SetPlatform(c.platform);
    fresh.scene().CreateGameObject("Input").AddComponent<GameInputManager>();
    EXPECT_STREQ(Name(GameInputManager::uiMode), Name(c.after)) << static_cast<int>(c.platform);
  }
}

TEST_F(GameInputManagerTest, TheDesktopFollowsTheDeviceInUse) {
  struct Case {
    const char* what;
    Mode start;
    std::function<void(engine::ScriptedInput&)> act;  // the mouse rests at (100, 100) and one pad is in
    Mode expected;
  };
  // The limit is strict and applies to each axis alone. Going from (100, 100) to (110, 95) is 10
  // across and 5 down, about 11.2 in a straight line, and still changes nothing, while 10.5 across
  // or 11 down does. A position on the edge, x = 0, counts as outside.
  const std::vector<Case> cases = {
      {"a small mouse movement", Mode::Keyboard, [](auto& i) { i.SetMousePosition({110, 95}); }, Mode::Keyboard},
      {"more than 10 across", Mode::Keyboard, [](auto& i) { i.SetMousePosition({110.5f, 100}); }, Mode::Mouse},
      {"more than 10 down", Mode::Gamepad, [](auto& i) { i.SetMousePosition({100, 89}); }, Mode::Mouse},
      {"a fast movement out of the window", Mode::Keyboard, [](auto& i) { i.SetMousePosition({250, 100}); }, Mode::Keyboard},
      {"onto the window's edge", Mode::Keyboard, [](auto& i) { i.SetMousePosition({0, 100}); }, Mode::Keyboard},
      {"a click inside", Mode::Keyboard, [](auto& i) { i.PressMouseButton(1); }, Mode::Mouse},
      {"a key in mouse mode", Mode::Mouse, [](auto& i) { i.PressAnyKey(); }, Mode::Keyboard},
      {"a key in pad mode", Mode::Gamepad, [](auto& i) { i.PressAnyKey(); }, Mode::Keyboard},
      {"a pad button in mouse mode", Mode::Mouse, [](auto& i) { i.PressPadButton(0); }, Mode::Gamepad},
      {"the pad's axis 0", Mode::Keyboard, [](auto& i) { i.SetPadAxis(0, 0, -0.4f); }, Mode::Gamepad},
      {"the pad's axis 2", Mode::Keyboard, [](auto& i) { i.SetPadAxis(0, 2, 0.4f); }, Mode::Gamepad},
      {"the pad's axis 1 is not watched", Mode::Keyboard, [](auto& i) { i.SetPadAxis(0, 1, 1.0f); }, Mode::Keyboard},
      {"a key and a pad button in keyboard mode", Mode::Keyboard,
       [](auto& i) {
         // The row starts in keyboard mode, so the key has nothing to change and the pad button
         // decides.
         i.PressAnyKey();
         i.PressPadButton(0);
       },
       Mode::Gamepad},
      {"mouse and key in one frame: the mouse rule comes first", Mode::Gamepad,
       [](auto& i) {
         i.SetMousePosition({130, 100});
         i.PressAnyKey();
       },
       Mode::Mouse},
  };
  Make(Platform::STANDALONE);
  in.SetMousePosition({100, 100});
  in.ConnectPad("Pad", 7);
  eng.Frame();
  for (const Case& c : cases) {
    // One manager serves all rows, so each row first returns the mouse and axes to rest and spends
    // a frame on it. That return can itself switch the mode, for instance 10.5 back across, which
    // is why the start mode and the refresh count are taken only after the frame.
    in.SetMousePosition({100, 100});
    in.SetPadAxis(0, 0, 0);
    in.SetPadAxis(0, 1, 0);
    in.SetPadAxis(0, 2, 0);
    eng.Frame();
    GameInputManager::uiMode = c.start;
    const std::size_t refreshes = Refreshes();
    c.act(in);
    eng.Frame();
    EXPECT_STREQ(Name(GameInputManager::uiMode), Name(c.expected)) << c.what;
    EXPECT_EQ(Refreshes() - refreshes, c.start == c.expected ? 0u : 1u) << c.what << ": a change redraws the texts";
    // Button 1 is the only mouse button a row presses; it must not stay down into the next row.
    in.ReleaseMouseButton(1);
  }
}

TEST_F(GameInputManagerTest, PluggingAControllerInAndOutSwitchesAtOnceWithALogLine) {
  Make(Platform::STANDALONE);
  int iconRefreshes = 0;
  // The event is static and the lambda holds a reference to a local, so the subscription has to be
  // cleared before the test returns.
  GameInputManager::RefreshInputIconImages.Subscribe([&] { ++iconRefreshes; });
  GameInputManager::uiMode = Mode::Mouse;
  in.ConnectPad("Test Pad", 3);
  eng.Frame();
  EXPECT_EQ(GameInputManager::uiMode, Mode::Gamepad);
  in.DisconnectPad(3);
  eng.Frame();
  EXPECT_EQ(GameInputManager::uiMode, Mode::Keyboard);
  EXPECT_EQ(log, (std::vector<std::string>{"A controller was connected! Name = Test Pad Id = 3 Type = Gamepad",
                                           "A controller was disconnected! Name = Test Pad Id = 3 Type = Gamepad"}));
  // One refresh for plugging in and one for pulling out.
  EXPECT_EQ(iconRefreshes, 2);
  GameInputManager::RefreshInputIconImages.Clear();

  manager->SetEnabled(false);
  in.ConnectPad("Late Pad", 4);
  eng.Frame();
  EXPECT_EQ(log.size(), 2u) << "a disabled manager hears no devices";
  EXPECT_EQ(GameInputManager::uiMode, Mode::Keyboard);
}

TEST_F(GameInputManagerTest, OffTheDesktopTheModeNeverChanges) {
  Make(Platform::ANDROID);
  ASSERT_EQ(GameInputManager::uiMode, Mode::Mouse);
  in.ConnectPad("Pad", 1);
  in.PressAnyKey();
  eng.Frame();
  // The button gets a frame of its own, apart from the connection and the key, so that each kind
  // of input has its chance to change the mode.
  in.PressPadButton(0);
  eng.Frame();
  EXPECT_EQ(GameInputManager::uiMode, Mode::Mouse);
  EXPECT_TRUE(log.empty());
}
