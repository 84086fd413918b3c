#pragma once
// Plain data of the input service: touches and devices.
#include <cstdint>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{};  // reference pixels, origin top-left, y down
  TouchPhase phase = TouchPhase::Began;
};

enum class InputDeviceType : std::uint8_t { Keyboard, Mouse, Gamepad, Touchscreen };
const char* ToString(InputDeviceType type);
const char* ToString(TouchPhase phase);

struct InputDevice {
  std::string name;
  int id = 0;
  InputDeviceType type = InputDeviceType::Gamepad;
};

}  // namespace engine
