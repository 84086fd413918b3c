#pragma once
// Which keys, controller buttons, sticks and the mouse wheel feed each named input action, plus the
// timing of presses, sticks and swipes. Read from a JSON file the player may edit (assets/input/bindings.json
// documents the format at its top); the built-in defaults are the same bindings.
//
// A file that cannot be read or parsed gives the built-in defaults. An action missing from the file keeps
// its built-in bindings; an action with a bad entry keeps its built-in bindings as a whole; a bad setting
// keeps its default. Every problem is one message "FILE: PLACE: what" (PLACE a JSON pointer such as
// /actions/Undo/keys/1, or LINE:COLUMN for a syntax error).
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/SwipeRecognizer.h"

namespace sdl {

enum class BindingSource : unsigned char { Key, PadButton, PadAxis, Wheel };

struct InputBinding {
  BindingSource source = BindingSource::Key;
  int code = 0;        // SDL_Scancode, SDL_GameControllerButton or SDL_GameControllerAxis; 0 for the wheel
  float value = 1.0f;  // the axis a key or button gives; the factor of a stick axis or the wheel
  bool operator==(const InputBinding&) const = default;
};

struct ActionBinding {
  std::string action;
  std::vector<InputBinding> bindings;
  bool operator==(const ActionBinding&) const = default;
};

struct StickSettings {
  float deadZone = 0.2f;  // below this a stick reads 0 and a stick-held action lets go
  float press = 0.5f;     // from this on a stick holds its action
  bool operator==(const StickSettings&) const = default;
};

struct InputBindings {
  double shortPressTime = 0.3;  // seconds held before a press counts as held long (hold-to-repeat undo)
  StickSettings stick;
  SwipeSettings swipe;
  std::vector<ActionBinding> actions;  // in the built-in order

  bool operator==(const InputBindings&) const = default;

  const ActionBinding* Find(std::string_view action) const;

  static const InputBindings& Defaults();
  static InputBindings Parse(std::string_view text, std::string_view source, std::vector<std::string>& messages);
  static InputBindings Load(const std::string& path, std::vector<std::string>& messages);
};

// SDL's names, as the file writes them: "Left", "Keypad Enter"; "dpleft", "a"; "leftx". Empty when unknown.
std::string BindingName(const InputBinding& binding);

}  // namespace sdl
