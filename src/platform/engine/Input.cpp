/*
 * Turns device types and touch phases into fixed names held in string literals, which callers must
 * not free; a value outside the enum passes through its switch and yields "Unknown" instead of
 * null.
 */
#include "platform/engine/Input.h"

namespace engine {

const char* ToString(InputDeviceType type) {
  switch (type) {
    case InputDeviceType::Keyboard: return "Keyboard";
    case InputDeviceType::Mouse: return "Mouse";
    case InputDeviceType::Gamepad: return "Gamepad";
    case InputDeviceType::Touchscreen: return "Touchscreen";
  }
  return "Unknown";
}

const char* ToString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "Unknown";
}

}  // namespace engine
