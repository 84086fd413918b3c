#pragma once
// The input service: named actions per player, the mouse, touches, swipes, pads and device notices.
// A front end maps real devices onto it; tests and tools use the scripted source (ScriptedInput).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/InputTypes.h"
#include "platform/engine/Math.h"

namespace engine {

class InputService {
 public:
  static constexpr double kDefaultShortPressTime = 0.3;

  virtual ~InputService() = default;

  // Moves the service to the state of that frame; called once at the start of every frame.
  virtual void BeginFrame(std::uint64_t frame) = 0;

  // Named actions. Player 0 is the one the game uses.
  virtual bool GetButtonDown(int player, std::string_view action) const = 0;
  virtual bool GetButton(int player, std::string_view action) const = 0;
  virtual bool GetButtonUp(int player, std::string_view action) const = 0;
  // True on every frame while the button has been held longer than ShortPressTime().
  virtual bool GetButtonShortPress(int player, std::string_view action) const = 0;
  // The sign gives the direction; 0 when the action is idle.
  virtual float GetAxis(int player, std::string_view action) const = 0;
  // Any button of any device (actions, keys, mouse buttons, pad buttons) pressed this frame.
  virtual bool GetAnyButtonDown() const = 0;

  // Keyboard and pads, for telling which device the player is using.
  virtual bool GetAnyKeyDown() const = 0;
  virtual int PadCount() const = 0;
  virtual bool GetAnyPadButtonDown(int pad) const = 0;
  virtual float GetPadAxis(int pad, int axis) const = 0;

  // Mouse: button 0 is the primary one. Movement is this frame's change of position.
  virtual Vec2 MousePosition() const = 0;
  virtual Vec2 MouseMovement() const = 0;
  virtual bool GetMouseButton(int button) const = 0;
  virtual bool GetMouseButtonDown(int button) const = 0;
  virtual bool GetMouseButtonUp(int button) const = 0;
  virtual bool GetAnyMouseButtonDown() const = 0;
  virtual float MouseWheel() const = 0;

  // Touches of this frame, in the order they began; ended and canceled ones are reported for one frame.
  virtual int TouchCount() const = 0;
  virtual Touch GetTouch(int index) const = 0;

  // The swipe recognised in this frame, if any.
  virtual std::optional<Vec2> SwipeThisFrame() const = 0;

  double ShortPressTime() const { return shortPressTime_; }
  void SetShortPressTime(double seconds) { shortPressTime_ = seconds < 0 ? 0 : seconds; }

  // Raised inside BeginFrame, so listeners hear them in frame order.
  Event<const InputDevice&> OnDeviceConnected;
  Event<const InputDevice&> OnDeviceDisconnected;
  Event<Vec2> OnSwipe;

 private:
  double shortPressTime_ = kDefaultShortPressTime;
};

}  // namespace engine

// The engine installs the scripted source by default, so it comes with the interface.
#include "platform/engine/ScriptedInput.h"
