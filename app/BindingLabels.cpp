/*
 * Turns the input bindings into display labels, one key label and one pad label per action.
 */
#include "BindingLabels.h"

namespace dungeon_app {

namespace {
constexpr const char* kNone = "-";
}

KeyLabels::Labels LabelsOf(const sdl::InputBindings& bindings) {
  KeyLabels::Labels out;
  for (const sdl::ActionBinding& action : bindings.actions) {
    std::string key, pad;
    for (const sdl::InputBinding& b : action.bindings) {
      // The empty test makes the first binding of each kind win; later ones count only while the
      // label is still empty.
      if (key.empty() && b.source == sdl::BindingSource::Key) key = KeyLabels::KeyName(sdl::BindingName(b));
      if (pad.empty() && b.source == sdl::BindingSource::PadButton) pad = KeyLabels::PadName(sdl::BindingName(b));
    }
    out.keys[action.action] = key.empty() ? kNone : key;
    out.pads[action.action] = pad.empty() ? kNone : pad;
  }
  return out;
}

}  // namespace dungeon_app
