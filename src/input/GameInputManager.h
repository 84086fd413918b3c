#pragma once
// The input mode of the whole program: keyboard, mouse or pad. The level cells hover and the level map
// camera drags only in mouse mode, and the button hints follow the mode. On the desktop the mode follows
// the device the player last used, and plugging a controller in or out switches it at once; on the other
// platforms it is set once when the manager is created.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/InputTypes.h"
#include "platform/engine/ServiceLog.h"
#include "input/InputScreen.h"

namespace engine {
class InputService;
}

class GameInputManager : public engine::Component {
 public:
  enum class UIMode { Keyboard = 0, Mouse = 1, Gamepad = 2 };

  // Survives scene reloads.
  static inline thread_local UIMode uiMode = UIMode::Keyboard;
  // Asks the images of the current device's button icons to redraw.
  static inline thread_local engine::Event<> RefreshInputIconImages;
  // Mouse movement in one frame, in reference pixels, above which the player is taken to use the mouse.
  static constexpr float kMouseMoveThreshold = 10.0f;

  engine::LogSink logger;  // the platform log (stderr) when empty
  InputScreen screen;      // where the mouse counts as inside the screen

  void ChangeMode(UIMode mode);
  void OnControllerConnected(const engine::InputDevice& args);
  void OnControllerDisconnected(const engine::InputDevice& args);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Log(std::string_view what, const engine::InputDevice& args);
  bool OnDesktop() const;

  engine::InputService* subscribed_ = nullptr;
  engine::EventToken connectedToken_ = 0;
  engine::EventToken disconnectedToken_ = 0;
};
