/*
 * Turns queued calls and script commands into per-frame input state. The public setters only
 * append events to immediate_; BeginFrame later passes them, then the script events that are due,
 * through Apply, which changes the action table, mouse, touches and pads that the getters read.
 * Presses with a limited length leave an entry in releases_, which a later BeginFrame carries out.
 * Down and up edges of mouse and pad buttons are stored as frame numbers and compared with frame_,
 * so they lapse by themselves when the next frame begins.
 */
#include "platform/engine/ScriptedInput.h"

#include <algorithm>

namespace engine {

// The order matters: frame_ is set first because every edge below is stamped with it, and due
// releases run before new events. A button clicked in frame 10 and again in frame 11 therefore
// reports up and down in frame 11 and stays held.
void ScriptedInput::BeginFrame(std::uint64_t frame) {
  frame_ = frame;
  actions_.BeginFrame(frame);
  // Taken before any event of this frame applies, so MouseMovement is the distance covered by this
  // frame's events alone.
  mouseFramePosition_ = mousePosition_;
  wheel_ = 0.0f;
  swipe_.reset();
  anyKeyDown_ = false;
  // Ended touches are reported for one frame; the others stand still until they move again.
  if (!touches_.empty()) {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  }

  for (std::size_t i = 0; i < releases_.size();) {
    // Overdue entries count as due, so a jump in frame numbers delays a release but never loses
    // it.
    if (releases_[i].frame > frame) {
      ++i;
      continue;
    }
    if (releases_[i].entry < 0) {
      MouseUp(releases_[i].mouseButton);
    } else {
      actions_.ReleaseEntry(releases_[i].entry);
    }
    releases_.erase(releases_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Swapped out first: a device listener may queue more, which then waits for the next frame.
  if (!immediate_.empty()) {
    applying_.swap(immediate_);
    for (const InputEvent& ev : applying_) Apply(ev);
    applying_.clear();
  }

  if (script_) {
    // The cursor stops at the first event that is not yet due, so events must be in frame order.
    // With base 100, an event of frame 5 applies in frame 105, after the immediate events of that
    // frame.
    const auto& events = script_->events();
    while (scriptNext_ < events.size() && baseFrame_ + events[scriptNext_].frame <= frame) Apply(events[scriptNext_++]);
  }
}

void ScriptedInput::Apply(const InputEvent& ev) {
  switch (ev.verb) {
    // A press is a hold of one frame: applied in frame 10, its release falls due in frame 11.
    case InputVerb::Press: StartPress(ev.player, ev.action, ev.value, 1); break;
    case InputVerb::Hold: StartPress(ev.player, ev.action, ev.value, ev.frames); break;
    case InputVerb::Release: {
      const int entry = actions_.EntryOf(ev.player, ev.action);  // none: never pressed, nothing pending
      // Going on with -1 would cancel the pending mouse releases, which carry that entry number.
      if (entry < 0) break;
      CancelPendingRelease(entry);
      actions_.ReleaseEntry(entry);
      break;
    }
    case InputVerb::Mouse: mousePosition_ = ev.point; break;
    case InputVerb::Click:
      mousePosition_ = ev.point;
      MouseDown(ev.id);
      // Queued after MouseDown, which erases the pending releases of this button and would take
      // this one too.
      releases_.push_back({-1, ev.id, frame_ + 1});
      break;
    case InputVerb::MouseDown: MouseDown(ev.id); break;
    case InputVerb::MouseUp: MouseUp(ev.id); break;
    // Several wheel events in one frame add up: 1 and 0.5 read as 1.5.
    case InputVerb::Wheel: wheel_ += ev.value; break;
    case InputVerb::Key: anyKeyDown_ = true; break;
    case InputVerb::Touch: ApplyTouch(ev.id, ev.point, ev.phase); break;
    case InputVerb::Swipe:
      swipe_ = ev.point;
      OnSwipe(ev.point);
      break;
    case InputVerb::PadButton:
      // Here the id is the pad's position in pads_, while Disconnect looks for the device id.
      if (ev.id >= 0 && ev.id < PadCount()) pads_[static_cast<std::size_t>(ev.id)].buttonDownFrame = frame_;
      break;
    case InputVerb::PadAxis:
      if (ev.id >= 0 && ev.id < PadCount() && ev.axisIndex >= 0 && ev.axisIndex < kPadAxes)
        pads_[static_cast<std::size_t>(ev.id)].axes[static_cast<std::size_t>(ev.axisIndex)] = ev.value;
      break;
    case InputVerb::Connect: {
      Pad& pad = pads_.emplace_back();
      pad.device = InputDevice{ev.action, ev.id, InputDeviceType::Gamepad};
      OnDeviceConnected(InputDevice(pad.device));  // a copy: a listener may connect or drop pads
      break;
    }
    case InputVerb::Disconnect: {
      auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.device.id == ev.id; });
      if (it == pads_.end()) break;
      // Copied because the erase destroys the pad. Listeners are told afterwards, when PadCount is
      // already lower and later pads have moved down one index.
      const InputDevice gone = it->device;
      pads_.erase(it);
      OnDeviceDisconnected(gone);
      break;
    }
  }
}

// The newest press decides when the action ends. A hold of 5 frames from frame 10 would end in 15;
// a press in frame 12 replaces that with 13, and a hold of 0 frames leaves no release at all.
void ScriptedInput::StartPress(int player, const std::string& action, float axis, int frames) {
  const int entry = actions_.Press(player, action, axis);
  CancelPendingRelease(entry);
  if (frames > 0) releases_.push_back({entry, 0, frame_ + static_cast<std::uint64_t>(frames)});
}

void ScriptedInput::CancelPendingRelease(int entry) {
  if (releases_.empty()) return;
  std::erase_if(releases_, [&](const PendingRelease& r) { return r.entry == entry; });
}

// Dropping the pending release lets a button pressed right after a click in the same frame stay
// held.
void ScriptedInput::MouseDown(int button) {
  if (button < 0 || button >= kMouseButtons) return;
  const auto b = static_cast<std::size_t>(button);
  std::erase_if(releases_, [&](const PendingRelease& r) { return r.entry < 0 && r.mouseButton == button; });
  mouseHeld_[b] = true;
  mouseDownFrame_[b] = frame_;
}

void ScriptedInput::MouseUp(int button) {
  if (button < 0 || button >= kMouseButtons) return;
  const auto b = static_cast<std::size_t>(button);
  // Only a held button gives an up edge, so a click's scheduled release does nothing if the button
  // was already let go by hand.
  if (!mouseHeld_[b]) return;
  mouseHeld_[b] = false;
  mouseUpFrame_[b] = frame_;
}

// Keeps one touch per finger id: a second Began overwrites the first. An ended touch stays listed
// until the next BeginFrame removes it.
void ScriptedInput::ApplyTouch(int id, Vec2 position, TouchPhase phase) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
  if (phase == TouchPhase::Began) {
    if (it == touches_.end()) {
      touches_.push_back({id, position, TouchPhase::Began});
    } else {
      *it = {id, position, TouchPhase::Began};
    }
    return;
  }
  if (it == touches_.end()) return;  // a touch that never began has nothing to move or end
  it->position = position;
  // A touch that began this frame keeps that phase when it also moves in it.
  const bool keepBegan = it->phase == TouchPhase::Began && (phase == TouchPhase::Moved || phase == TouchPhase::Stationary);
  if (!keepBegan) it->phase = phase;
}

// Touches, swipes and pad axes do not count as buttons here.
bool ScriptedInput::GetAnyButtonDown() const {
  if (actions_.AnyDown() || anyKeyDown_ || GetAnyMouseButtonDown()) return true;
  for (int i = 0; i < PadCount(); ++i) {
    if (GetAnyPadButtonDown(i)) return true;
  }
  return false;
}

bool ScriptedInput::GetAnyPadButtonDown(int pad) const {
  return pad >= 0 && pad < PadCount() && pads_[static_cast<std::size_t>(pad)].buttonDownFrame == frame_;
}

// An axis keeps its last value across frames until it is set again or the pad is disconnected.
float ScriptedInput::GetPadAxis(int pad, int axis) const {
  if (pad < 0 || pad >= PadCount() || axis < 0 || axis >= kPadAxes) return 0.0f;
  return pads_[static_cast<std::size_t>(pad)].axes[static_cast<std::size_t>(axis)];
}

bool ScriptedInput::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}

// The stamps start at kNever, so nothing reads as down in frame 0.
bool ScriptedInput::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseDownFrame_[static_cast<std::size_t>(button)] == frame_;
}

bool ScriptedInput::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseUpFrame_[static_cast<std::size_t>(button)] == frame_;
}

bool ScriptedInput::GetAnyMouseButtonDown() const {
  return std::any_of(mouseDownFrame_.begin(), mouseDownFrame_.end(), [&](std::uint64_t f) { return f == frame_; });
}

// The index is a place in the list, not a finger id, and can shift when ended touches are removed.
Touch ScriptedInput::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) return {};
  return touches_[static_cast<std::size_t>(index)];
}

// The action verbs are built in place: the search presses an action every turn.
void ScriptedInput::Press(std::string_view action, float axis, int player) {
  InputEvent& ev = immediate_.emplace_back();
  ev.verb = InputVerb::Press;
  ev.action.assign(action);
  ev.value = axis;
  ev.player = player;
}

void ScriptedInput::Hold(std::string_view action, int frames, float axis, int player) {
  InputEvent& ev = immediate_.emplace_back();
  ev.verb = InputVerb::Hold;
  ev.action.assign(action);
  ev.value = axis;
  ev.frames = frames;
  ev.player = player;
}

void ScriptedInput::Release(std::string_view action, int player) {
  InputEvent& ev = immediate_.emplace_back();
  ev.verb = InputVerb::Release;
  ev.action.assign(action);
  ev.player = player;
}

void ScriptedInput::SetMousePosition(Vec2 position) {
  InputEvent ev;
  ev.verb = InputVerb::Mouse;
  ev.point = position;
  Queue(std::move(ev));
}

void ScriptedInput::PressMouseButton(int button) {
  InputEvent ev;
  ev.verb = InputVerb::MouseDown;
  ev.id = button;
  Queue(std::move(ev));
}

void ScriptedInput::ReleaseMouseButton(int button) {
  InputEvent ev;
  ev.verb = InputVerb::MouseUp;
  ev.id = button;
  Queue(std::move(ev));
}

void ScriptedInput::Click(Vec2 position, int button) {
  InputEvent ev;
  ev.verb = InputVerb::Click;
  ev.point = position;
  ev.id = button;
  Queue(std::move(ev));
}

void ScriptedInput::SetMouseWheel(float delta) {
  InputEvent ev;
  ev.verb = InputVerb::Wheel;
  ev.value = delta;
  Queue(std::move(ev));
}

void ScriptedInput::BeginTouch(int id, Vec2 position) {
  InputEvent ev;
  ev.verb = InputVerb::Touch;
  ev.id = id;
  ev.point = position;
  ev.phase = TouchPhase::Began;
  Queue(std::move(ev));
}

void ScriptedInput::MoveTouch(int id, Vec2 position) {
  InputEvent ev;
  ev.verb = InputVerb::Touch;
  ev.id = id;
  ev.point = position;
  ev.phase = TouchPhase::Moved;
  Queue(std::move(ev));
}

// The end position is the last one queued for this finger, else the touch's current one. For an
// unknown finger it stays at the default, and ApplyTouch drops the event.
void ScriptedInput::EndTouch(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
  InputEvent ev;
  ev.verb = InputVerb::Touch;
  ev.id = id;
  ev.point = it != touches_.end() ? it->position : Vec2{};
  ev.phase = TouchPhase::Ended;
  // A move queued for this frame sets the place where the touch ends.
  for (const InputEvent& q : immediate_) {
    if (q.verb == InputVerb::Touch && q.id == id) ev.point = q.point;
  }
  Queue(std::move(ev));
}

void ScriptedInput::CancelTouch(int id) {
  EndTouch(id);
  // Relies on EndTouch having queued its event last.
  immediate_.back().phase = TouchPhase::Canceled;
}

void ScriptedInput::Swipe(Vec2 delta) {
  InputEvent ev;
  ev.verb = InputVerb::Swipe;
  ev.point = delta;
  Queue(std::move(ev));
}

void ScriptedInput::PressAnyKey() {
  InputEvent ev;
  ev.verb = InputVerb::Key;
  Queue(std::move(ev));
}

void ScriptedInput::ConnectPad(std::string name, int deviceId) {
  InputEvent ev;
  ev.verb = InputVerb::Connect;
  // The action field carries the device name for this verb.
  ev.action = std::move(name);
  ev.id = deviceId;
  Queue(std::move(ev));
}

void ScriptedInput::DisconnectPad(int deviceId) {
  InputEvent ev;
  ev.verb = InputVerb::Disconnect;
  ev.id = deviceId;
  Queue(std::move(ev));
}

// The index is checked when the event applies, so a pad whose connection was queued earlier
// already counts.
void ScriptedInput::PressPadButton(int pad) {
  InputEvent ev;
  ev.verb = InputVerb::PadButton;
  ev.id = pad;
  Queue(std::move(ev));
}

void ScriptedInput::SetPadAxis(int pad, int axis, float value) {
  InputEvent ev;
  ev.verb = InputVerb::PadAxis;
  ev.id = pad;
  ev.axisIndex = axis;
  ev.value = value;
  Queue(std::move(ev));
}

// The base frame and releases already scheduled by the old script are kept. Events whose frame has
// passed all apply in the next BeginFrame.
void ScriptedInput::LoadScript(InputScript script) {
  script_ = std::move(script);
  scriptNext_ = 0;
}

bool ScriptedInput::LoadScript(std::string_view text, std::string_view sourceName, std::vector<std::string>& errors) {
  auto parsed = InputScript::Parse(text, sourceName, errors);
  // A failed parse leaves the earlier script running from where it was.
  if (!parsed) return false;
  LoadScript(std::move(*parsed));
  return true;
}

bool ScriptedInput::LoadScriptFile(const std::string& path, std::vector<std::string>& errors) {
  auto parsed = InputScript::LoadFile(path, errors);
  if (!parsed) return false;
  LoadScript(std::move(*parsed));
  return true;
}

bool ScriptedInput::ScriptFinished() const {
  if (!script_) return true;
  // The cursor alone is not enough, since a last hold may still be down. With base 100 and an end
  // frame of 30, this can be true from frame 130 on.
  return scriptNext_ == script_->events().size() && frame_ >= baseFrame_ + script_->EndFrame();
}

}  // namespace engine
