#pragma once
// A frame-by-frame input script for tests and tools. One command a line:
//   FRAME press ACTION [AXIS]      pressed in that frame (axis default 1)
//   FRAME hold ACTION N [AXIS]     held from that frame for N frames
//   FRAME mouse X Y                pointer moves to X Y
//   FRAME click X Y                pointer moves there; primary button down, up in the next frame
//   FRAME wheel DELTA              mouse wheel turned in that frame
//   FRAME key                      some keyboard key pressed in that frame
//   FRAME touch X Y                a tap: a finger down there, lifted in the next frame
//   FRAME touch ID X Y PHASE       PHASE: began, moved, stationary, ended, canceled
//   FRAME swipe DX DY              a swipe gesture recognised in that frame
// FRAME counts from the base frame its player sets. ';' starts a comment. An action name with
// spaces is quoted ("Mouse ScrollWheel") or simply written out before the trailing numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/InputTypes.h"
#include "platform/engine/Math.h"

namespace engine {

enum class InputVerb : std::uint8_t {
  Press, Hold, Release, Mouse, Click, MouseDown, MouseUp, Wheel, Key, Touch, Swipe, PadButton, PadAxis, Connect, Disconnect
};

struct InputEvent {
  std::uint64_t frame = 0;  // relative to the base frame
  InputVerb verb = InputVerb::Press;
  std::string action;       // press, hold, release; the device name for connect
  int player = 0;
  float value = 1.0f;       // axis of a press or hold, wheel delta, pad axis value
  int frames = 1;           // length of a hold; 0 or less holds until released
  int id = 0;               // mouse button, touch id, pad index or device id
  int axisIndex = 0;        // pad axis
  Vec2 point{};             // mouse or touch position, swipe vector
  TouchPhase phase = TouchPhase::Began;
  int line = 0;             // script line, for messages
};

class InputScript {
 public:
  // The finger a tap line uses; scripts that give touch ids of their own should keep clear of it.
  static constexpr int kTapFinger = 1000;

  // Every bad line adds "SOURCE:LINE: message" to errors; any error rejects the whole script.
  static std::optional<InputScript> Parse(std::string_view text, std::string_view sourceName,
                                          std::vector<std::string>& errors);
  static std::optional<InputScript> LoadFile(const std::string& path, std::vector<std::string>& errors);

  // In frame order; commands of one frame keep their line order.
  const std::vector<InputEvent>& events() const { return events_; }
  // The first frame in which the script no longer changes anything (its last release included).
  std::uint64_t EndFrame() const { return endFrame_; }

 private:
  std::vector<InputEvent> events_;
  std::uint64_t endFrame_ = 0;
};

}  // namespace engine
