#pragma once
// The picture's own setting: whole-number scales only (black bars) or filling the window. Kept in the
// save file; the front end listens and applies a change at once.
#include "platform/engine/Event.h"

namespace PictureSettings {

bool WholePixelsOnly();
// Saves (into the save cache) and raises WholePixelsChanged when the value changes.
void SetWholePixelsOnly(bool on);
inline thread_local engine::Event<bool> WholePixelsChanged;

}  // namespace PictureSettings
