/*
 * Each action keeps the sources now holding it and the frame numbers of its latest press and
 * release. SourceDown and SourceUp edit that list and stamp the current frame, and the queries
 * compare the stamps with that same number. BeginFrame therefore has to set the number before a
 * frame's events come in, and press and release edges lapse by themselves once it moves on. Events
 * address an action by the index from Add, queries by name through a linear search.
 */
#include "platform/sdl/SdlInputActions.h"

namespace sdl {

int SdlInputActions::Add(std::string_view name) {
  if (int i = Find(name); i >= 0) return i;
  Slot& s = slots_.emplace_back();
  s.name = std::string(name);
  s.active.reserve(8);  // presses in play never allocate
  return size() - 1;
}

int SdlInputActions::Find(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const SdlInputActions::Slot* SdlInputActions::Get(std::string_view action) const {
  const int i = Find(action);
  return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

void SdlInputActions::SourceDown(int action, InputSource source, float axis) {
  if (action < 0 || action >= size()) return;
  Slot& s = slots_[static_cast<std::size_t>(action)];
  for (std::size_t i = 0; i < s.active.size(); ++i) {
    if (s.active[i].source != source) continue;
    // A repeat must not stamp downFrame again, or Down would fire twice and the hold time start
    // over.
    if (s.active[i].axis == axis) return;
    s.active.erase(s.active.begin() + static_cast<std::ptrdiff_t>(i));  // a stick swung over: a new press
    break;
  }
  s.active.push_back({source, axis});
  s.axis = axis;
  s.downFrame = frame_;
}

void SdlInputActions::Drop(Slot& s, std::size_t index) {
  s.active.erase(s.active.begin() + static_cast<std::ptrdiff_t>(index));
  if (s.active.empty()) {
    s.upFrame = frame_;  // the axis stays for a press and release inside one frame
  } else {
    // With left (-1) pressed before right (+1), letting go of right gives -1 again, while letting
    // go of left keeps +1.
    s.axis = s.active.back().axis;
  }
}

void SdlInputActions::SourceUp(int action, InputSource source) {
  if (action < 0 || action >= size()) return;
  Slot& s = slots_[static_cast<std::size_t>(action)];
  for (std::size_t i = 0; i < s.active.size(); ++i) {
    if (s.active[i].source == source) return Drop(s, i);
  }
}

void SdlInputActions::ReleaseDevice(SourceKind kind, std::int32_t device) {
  for (Slot& s : slots_) {
    // Goes backwards because Drop erases entry i and shifts the later ones down; going up would
    // skip the one after it.
    for (std::size_t i = s.active.size(); i-- > 0;) {
      if (s.active[i].source.kind == kind && s.active[i].source.device == device) Drop(s, i);
    }
  }
}

void SdlInputActions::ReleaseAll() {
  for (Slot& s : slots_) {
    // An action that nothing holds must not report a release.
    if (s.active.empty()) continue;
    s.active.clear();
    s.upFrame = frame_;
  }
}

bool SdlInputActions::Down(std::string_view action) const {
  const Slot* s = Get(action);
  return s && s->downFrame == frame_;
}

bool SdlInputActions::Held(std::string_view action) const {
  const Slot* s = Get(action);
  return s && !s->active.empty();
}

bool SdlInputActions::Up(std::string_view action) const {
  const Slot* s = Get(action);
  return s && s->upFrame == frame_;
}

bool SdlInputActions::HeldLongerThan(std::string_view action, double seconds) const {
  const Slot* s = Get(action);
  // The last test keeps the unsigned subtraction below from wrapping if the frame number was set
  // back.
  if (!s || s->active.empty() || s->downFrame > frame_) return false;
  return static_cast<double>(frame_ - s->downFrame) * frameSeconds_ > seconds + engine::Clock::kEpsilon;
}

float SdlInputActions::Axis(std::string_view action) const {
  const Slot* s = Get(action);
  return s && (!s->active.empty() || s->downFrame == frame_) ? s->axis : 0.0f;
}

}  // namespace sdl
