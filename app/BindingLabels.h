#pragma once
// The key and pad labels of the bindings the input devices actually use (the player's file merged with
// the built-in bindings), so an action the file leaves out shows its built-in key, never a blank.
#include "platform/sdl/InputBindings.h"
#include "screens/KeyLabels.h"

namespace dungeon_app {

// The first key and the first pad button of each action; "-" where an action has none of that kind
// (unbound on purpose in the file).
KeyLabels::Labels LabelsOf(const sdl::InputBindings& bindings);

}  // namespace dungeon_app
