/*
 * Turns a queue of SDL events into input state that holds still for a whole frame. HandleEvent
 * only copies events; BeginFrame clears what lasts one frame, then applies the releases held back
 * last time and after them the new events, each going through Apply to the handler for its device.
 * Handlers press and release sources on the shared action table and stamp presses with the current
 * frame number, so the "down" and "up" queries just compare stamps. The frame number must
 * therefore change with each BeginFrame call.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sdl {
namespace {

// The mouse's finger on phones and tablets; SDL's own finger ids are never this.
constexpr SDL_FingerID kMouseFinger = std::numeric_limits<SDL_FingerID>::min();

// SDL stamps events in milliseconds while the swipe recogniser is fed seconds: 1500 becomes 1.5. A
// double holds every Uint32 exactly, so long sessions lose no precision here.
double Seconds(Uint32 timestampMs) { return timestampMs / 1000.0; }

// SDL numbers the buttons left 1, middle 2, right 3; the service's are primary 0, secondary 1, middle 2.
int MouseIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Further buttons, such as side buttons, have no slot in the mouse arrays; MouseButton drops
    // them on seeing -1.
    default: return -1;
  }
}

}  // namespace

// Scales window points to drawable pixels, then takes the viewport out. With an 800x600 window, a
// 1600x1200 drawable, a 1600x900 viewport at (0, 150) and a 1920x1080 canvas, (400, 300) becomes
// (800, 600) and then (960, 540). Points on the bars around the viewport are not clamped, so they
// come out negative or beyond the canvas size.
engine::Vec2 ScreenMapping::WindowToCanvas(engine::Vec2 p) const {
  if (canvas.width <= 0 || canvas.height <= 0 || viewport.width <= 0 || viewport.height <= 0) return p;
  if (windowPoints.width > 0 && windowPoints.height > 0 && drawable.width > 0 && drawable.height > 0) {
    p = {p.x * drawable.width / windowPoints.width, p.y * drawable.height / windowPoints.height};
  }
  return {(p.x - viewport.x) * canvas.width / viewport.width, (p.y - viewport.y) * canvas.height / viewport.height};
}

// Finger positions are fractions of the whole window, so they skip the window point step. When the
// drawable size is unknown the canvas size stands in for it: (0.25, 0.5) on a 1920x1080 canvas
// gives (480, 540) if there is no viewport either.
engine::Vec2 ScreenMapping::NormalizedToCanvas(float x, float y) const {
  const PixelSize whole = drawable.width > 0 && drawable.height > 0 ? drawable : canvas;
  const engine::Vec2 p{x * whole.width, y * whole.height};
  if (canvas.width <= 0 || canvas.height <= 0 || viewport.width <= 0 || viewport.height <= 0) return p;
  return {(p.x - viewport.x) * canvas.width / viewport.width, (p.y - viewport.y) * canvas.height / viewport.height};
}

// The flag is tested bit by bit and the console bit wins, so 12 gives Console. A value with none
// of these bits, 0 included, gives Desktop.
SdlInputOptions SdlInputOptions::ForPlatformFlag(int flag) {
  if (flag & 4) return Console();
  if (flag & (8 | 16)) return Phone();
  return Desktop();
}

// Sorts the bindings into one flat list per source, so a handler scans only its own kind. The
// swipe recogniser reads bindings_, not the moved-from argument, which works because bindings_ is
// declared before swipes_. The lists do not change after this; each pad's stickState relies on the
// order of sticks_.
SdlInput::SdlInput(InputBindings bindings, SdlInputOptions options)
    : bindings_(std::move(bindings)), options_(options), swipes_(bindings_.swipe) {
  SetShortPressTime(bindings_.shortPressTime);
  for (const ActionBinding& a : bindings_.actions) {
    const int action = actions_.Add(a.action);
    for (const InputBinding& b : a.bindings) {
      const Bound bound{b.code, action, b.value};
      switch (b.source) {
        case BindingSource::Key: keys_.push_back(bound); break;
        case BindingSource::PadButton: buttons_.push_back(bound); break;
        case BindingSource::PadAxis: sticks_.push_back(bound); break;
        case BindingSource::Wheel: wheels_.push_back(bound); break;
      }
    }
  }
  // The array starts out as zeros and frame_ starts at 0 too, so without this fill a key that was
  // never pressed would look pressed in frame 0.
  keyDownFrame_.fill(kNever);
  // Room for bursts of events (a fast mouse sends many in a frame) without allocating in play.
  pending_.reserve(256);
  applying_.reserve(256);
  deferred_.reserve(64);
  pads_.reserve(8);
  fingers_.reserve(10);
}

SdlInput::~SdlInput() {
  // If SDL has already been shut down it has closed the controllers itself, and the handles kept
  // in pads_ no longer point to anything.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
  }
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Can be called again to add another mapping file: the subsystem is started once, which matches
// the single quit in the destructor. An unreadable mapping file is reported but still returns
// true, since controllers work without it.
bool SdlInput::OpenControllers(std::vector<std::string>& messages, const std::string& mappingFile) {
  if (!controllersStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      messages.push_back(std::string("game controllers are not available: ") + SDL_GetError());
      return false;
    }
    controllersStarted_ = true;
  }
  if (!mappingFile.empty() && SDL_GameControllerAddMappingsFromFile(mappingFile.c_str()) < 0) {
    messages.push_back(mappingFile + ": cannot read controller mappings: " + SDL_GetError());
  }
  return true;
}

// True means queued, not used: a key event on a controllers-only setup is accepted here and
// dropped later in Apply. Of the window events only the loss of focus gets through, so Apply can
// treat any window event as that.
bool SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: case SDL_KEYUP:
    case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP:
    case SDL_CONTROLLERDEVICEADDED: case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION:
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      break;
    default:
      return false;
  }
  pending_.push_back(e);
  return true;
}

void SdlInput::BeginFrame(std::uint64_t frame) {
  frame_ = frame;
  actions_.BeginFrame(frame);
  // Taken before any event is applied, so MouseMovement is the sum of this frame's motion.
  mouseFramePosition_ = mousePosition_;
  wheel_ = 0.0f;
  swipe_.reset();
  anyKeyDown_ = false;
  // A wheel has no release event, so its actions are held for one frame and let go here. This
  // comes before the new events, so continued scrolling gives a fresh press in each frame.
  if (wheelHolds_) {
    for (const Bound& w : wheels_) actions_.SourceUp(w.action, {SourceKind::Wheel, 0, 0});
    wheelHolds_ = false;
  }
  // Must run before the loop below. A finger that goes down and up in frame 10 is Began there,
  // turns Ended in frame 11 and is removed in frame 12; in the other order it would vanish before
  // anyone saw it end.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == engine::TouchPhase::Ended || f.touch.phase == engine::TouchPhase::Canceled;
  });
  for (Finger& f : fingers_) {
    if (f.endPending) {
      f.touch.phase = f.endPhase;
      f.endPending = false;
    } else {
      f.touch.phase = engine::TouchPhase::Stationary;
    }
  }

  // Copied out first: a device listener may hand in more, which then waits for the next frame.
  for (std::vector<SDL_Event>* queue : {&deferred_, &pending_}) {
    applying_.assign(queue->begin(), queue->end());
    queue->clear();
    for (const SDL_Event& e : applying_) Apply(e);
  }
  applying_.clear();

  // Presses once with the frame's total: two notches up and a binding value of -1 give -2. Notches
  // up and down that cancel out press nothing.
  if (wheel_ != 0.0f && !wheels_.empty()) {
    for (const Bound& w : wheels_) actions_.SourceDown(w.action, {SourceKind::Wheel, 0, 0}, wheel_ * w.value);
    wheelHolds_ = true;
  }
}

void SdlInput::Apply(const SDL_Event& e) {
  const bool pointer = options_.keyboardAndMouse;
  switch (e.type) {
    case SDL_KEYDOWN: case SDL_KEYUP:
      if (pointer) Key(e.key);
      break;
    case SDL_MOUSEMOTION:
      if (pointer) MouseMotion(e.motion);
      break;
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
      if (pointer) MouseButton(e.button);
      break;
    case SDL_MOUSEWHEEL:
      // A flipped wheel (natural scrolling) reports the opposite sign; negating it makes the same
      // physical turn give the same value on every system.
      if (pointer) wheel_ += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      break;
    case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: {
      // Touches SDL makes up from the mouse are ignored: the mouse has its own finger where it needs one.
      if (!options_.touch || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const engine::Vec2 p = mapping_.NormalizedToCanvas(e.tfinger.x, e.tfinger.y);
      const double t = Seconds(e.tfinger.timestamp);
      if (e.type == SDL_FINGERDOWN) {
        FingerDown(e.tfinger.fingerId, p, t);
      } else if (e.type == SDL_FINGERMOTION) {
        FingerMove(e.tfinger.fingerId, p, t);
      } else {
        FingerUp(e.tfinger.fingerId, p, t, engine::TouchPhase::Ended);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: PadAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: PadButton(e.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: PadAxis(e.caxis); break;
    case SDL_WINDOWEVENT: LoseFocus(); break;
    default: break;
  }
}

// Holds a release back if its press came in the current frame, so that the press can be seen for
// one full frame. BeginFrame replays it ahead of the new events, and as frame_ has moved on by
// then it passes this test.
bool SdlInput::DeferRelease(const SDL_Event& e, std::uint64_t downFrame) {
  if (downFrame != frame_) return false;
  deferred_.push_back(e);
  return true;
}

// Called on each press to drop a release still waiting for the same key or button. For down, up,
// down in one frame the thing is really held; the stale release would otherwise let it go in the
// next. The device counts only for controller buttons, so the others pass 0. The type is compared
// first because SDL_Event is a union.
void SdlInput::CancelDeferred(Uint32 type, int code, std::int64_t device) {
  std::erase_if(deferred_, [&](const SDL_Event& d) {
    if (d.type != type) return false;
    switch (type) {
      case SDL_KEYUP: return d.key.keysym.scancode == code;
      case SDL_MOUSEBUTTONUP: return d.button.button == code;
      case SDL_CONTROLLERBUTTONUP: return d.cbutton.button == code && d.cbutton.which == device;
      default: return false;
    }
  });
}

void SdlInput::Key(const SDL_KeyboardEvent& e) {
  const int code = e.keysym.scancode;
  if (code < 0 || code >= SDL_NUM_SCANCODES) return;
  const auto slot = static_cast<std::size_t>(code);
  if (e.type == SDL_KEYDOWN) {
    // Auto-repeat would otherwise renew the frame stamp and report a held key as newly pressed
    // again and again.
    if (e.repeat) return;
    anyKeyDown_ = true;
    keyDownFrame_[slot] = frame_;
    CancelDeferred(SDL_KEYUP, code, 0);
    for (const Bound& k : keys_) {
      if (k.code == code) actions_.SourceDown(k.action, {SourceKind::Key, 0, code}, k.value);
    }
    return;
  }
  // DeferRelease queues whole events, so the key part is put back into one. The type field is
  // shared by all members of the union and comes along with it.
  SDL_Event copy{};
  copy.key = e;
  if (DeferRelease(copy, keyDownFrame_[slot])) return;
  for (const Bound& k : keys_) {
    if (k.code == code) actions_.SourceUp(k.action, {SourceKind::Key, 0, code});
  }
}

void SdlInput::MouseMotion(const SDL_MouseMotionEvent& e) {
  mousePosition_ = mapping_.WindowToCanvas({static_cast<float>(e.x), static_cast<float>(e.y)});
  // Mouse events that SDL makes up from touches are left out, as the real finger reports itself.
  // The pointer position above still follows them.
  if (options_.mouseAsFinger && e.which != SDL_TOUCH_MOUSEID && mouseHeld_[0]) {
    FingerMove(kMouseFinger, mousePosition_, Seconds(e.timestamp));
  }
}

void SdlInput::MouseButton(const SDL_MouseButtonEvent& e) {
  const int index = MouseIndex(e.button);
  if (index < 0) return;
  const auto b = static_cast<std::size_t>(index);
  mousePosition_ = mapping_.WindowToCanvas({static_cast<float>(e.x), static_cast<float>(e.y)});
  const bool finger = options_.mouseAsFinger && index == 0 && e.which != SDL_TOUCH_MOUSEID;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    CancelDeferred(SDL_MOUSEBUTTONUP, e.button, 0);
    mouseHeld_[b] = true;
    mouseDownFrame_[b] = frame_;
    if (finger) FingerDown(kMouseFinger, mousePosition_, Seconds(e.timestamp));
    return;
  }
  // Ignores a release whose press is not on record, for example after LoseFocus has already let
  // the button go.
  if (!mouseHeld_[b]) return;
  SDL_Event copy{};
  copy.button = e;
  // The finger's release waits along with the button's, so both end in the same frame.
  if (DeferRelease(copy, mouseDownFrame_[b])) return;
  mouseHeld_[b] = false;
  mouseUpFrame_[b] = frame_;
  if (finger) FingerUp(kMouseFinger, mousePosition_, Seconds(e.timestamp), engine::TouchPhase::Ended);
}

// The pointer is good only until pads_ grows or shrinks, so do not keep it past the current event.
SdlInput::Pad* SdlInput::FindPad(SDL_JoystickID instance) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
  return it == pads_.end() ? nullptr : &*it;
}

// SDL sends a device index when a controller is added but an instance id for everything after
// that, so the id is looked up here and used from then on.
void SdlInput::PadAdded(int deviceIndex) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (FindPad(instance)) {
    SDL_GameControllerClose(controller);  // SDL counts opens; this one is not ours to keep
    return;
  }
  Pad& pad = pads_.emplace_back();
  pad.controller = controller;
  pad.instance = instance;
  const char* name = SDL_GameControllerName(controller);
  pad.device = engine::InputDevice{name ? name : "Controller", static_cast<int>(instance), engine::InputDeviceType::Gamepad};
  pad.buttonFrames.fill(kNever);
  pad.stickState.assign(sticks_.size(), 0);
  OnDeviceConnected(engine::InputDevice(pad.device));  // a copy: a listener may change the pads
}

// No release events will come from an unplugged pad, so its held actions are let go and its
// waiting releases dropped first. The device is copied before the erase destroys it, and listeners
// are told last, when PadCount no longer includes it. Pads behind it move down one index; instance
// ids stay.
void SdlInput::PadRemoved(SDL_JoystickID instance) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
  if (it == pads_.end()) return;
  actions_.ReleaseDevice(SourceKind::PadButton, instance);
  actions_.ReleaseDevice(SourceKind::PadAxis, instance);
  std::erase_if(deferred_, [&](const SDL_Event& d) { return d.type == SDL_CONTROLLERBUTTONUP && d.cbutton.which == instance; });
  const engine::InputDevice gone = it->device;
  SDL_GameControllerClose(it->controller);
  pads_.erase(it);
  OnDeviceDisconnected(gone);
}

void SdlInput::PadButton(const SDL_ControllerButtonEvent& e) {
  Pad* pad = FindPad(e.which);
  if (!pad || e.button >= SDL_CONTROLLER_BUTTON_MAX) return;
  const int code = e.button;
  if (e.type == SDL_CONTROLLERBUTTONDOWN) {
    pad->buttonDownFrame = frame_;
    pad->buttonFrames[e.button] = frame_;
    CancelDeferred(SDL_CONTROLLERBUTTONUP, code, e.which);
    for (const Bound& b : buttons_) {
      if (b.code == code) actions_.SourceDown(b.action, {SourceKind::PadButton, e.which, code}, b.value);
    }
    return;
  }
  SDL_Event copy{};
  copy.cbutton = e;
  if (DeferRelease(copy, pad->buttonFrames[e.button])) return;
  for (const Bound& b : buttons_) {
    if (b.code == code) actions_.SourceUp(b.action, {SourceKind::PadButton, e.which, code});
  }
}

void SdlInput::PadAxis(const SDL_ControllerAxisEvent& e) {
  Pad* pad = FindPad(e.which);
  if (!pad || e.axis >= kPadAxes) return;
  // SDL's range is -32768 to 32767, so the lowest value would come out just below -1 without the
  // clamp.
  const float v = std::clamp(e.value / 32767.0f, -1.0f, 1.0f);
  const StickSettings& stick = bindings_.stick;
  // Small values read as 0, but the rest is not rescaled: with a dead zone of 0.2, a stick at 0.25
  // reads 0.25.
  pad->axes[e.axis] = std::fabs(v) < stick.deadZone ? 0.0f : v;
  for (std::size_t i = 0; i < sticks_.size(); ++i) {
    const Bound& s = sticks_[i];
    if (s.code != e.axis) continue;
    const float value = v * s.value;
    const InputSource source{SourceKind::PadAxis, e.which, s.code};
    signed char& held = pad->stickState[i];
    // Two thresholds keep a stick resting near one of them from flickering. With press at 0.5 and
    // a dead zone of 0.2, 0.6 presses, 0.3 keeps the action held and 0.1 releases it. A jump
    // straight to the other side presses again with the new sign, without a release between.
    if (std::fabs(value) >= stick.press) {
      const signed char sign = value > 0 ? 1 : -1;
      if (sign != held) {
        actions_.SourceDown(s.action, source, sign);
        stickPressFrame_ = frame_;
        held = sign;
      }
    } else if (std::fabs(value) < stick.deadZone && held != 0) {
      actions_.SourceUp(s.action, source);
      held = 0;
    }
  }
}

SdlInput::Finger* SdlInput::FindFinger(SDL_FingerID id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.sdlId == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

// An id still in the list starts over with its old number. A finger that ended in this frame also
// keeps its number until the next, so with 0 and 2 listed a new finger gets 1.
void SdlInput::FingerDown(SDL_FingerID id, engine::Vec2 point, double seconds) {
  Finger* f = FindFinger(id);
  if (!f) {
    // The lowest number no finger on the screen uses, as touch ids usually go.
    int number = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& o) { return o.touch.fingerId == number; })) ++number;
    f = &fingers_.emplace_back();
    f->sdlId = id;
    f->touch.fingerId = number;
  }
  f->touch.position = point;
  f->touch.phase = engine::TouchPhase::Began;
  f->endPending = false;
  swipes_.Down(f->touch.fingerId, point, seconds);
}

void SdlInput::FingerMove(SDL_FingerID id, engine::Vec2 point, double seconds) {
  Finger* f = FindFinger(id);
  if (!f || f->endPending) return;
  f->touch.position = point;
  // Began outlasts moves in the same frame, or a quick touch would never be seen to start.
  if (f->touch.phase != engine::TouchPhase::Began) f->touch.phase = engine::TouchPhase::Moved;
  Swiped(swipes_.Move(f->touch.fingerId, point, seconds));
}

void SdlInput::FingerUp(SDL_FingerID id, engine::Vec2 point, double seconds, engine::TouchPhase phase) {
  Finger* f = FindFinger(id);
  if (!f || f->endPending) return;
  f->touch.position = point;
  if (f->touch.phase == engine::TouchPhase::Began) {
    f->endPending = true;
    f->endPhase = phase;
  } else {
    f->touch.phase = phase;
  }
  // The recogniser gets the release at once even when the Ended phase waits, so a quick flick
  // counts as a swipe in this frame.
  Swiped(swipes_.Up(f->touch.fingerId, point, seconds));
}

void SdlInput::Swiped(std::optional<engine::Vec2> swipe) {
  if (!swipe) return;
  // Set before the event is raised, so a listener that asks SwipeThisFrame gets the same swipe. A
  // second swipe in the frame replaces it, though both are raised.
  swipe_ = swipe;
  OnSwipe(*swipe);
}

void SdlInput::LoseFocus() {
  // Keys let go while another window has the focus never reach us.
  actions_.ReleaseAll();
  deferred_.clear();
  // Has to match ReleaseAll: with the old sign left in place, a stick still pushed the same way
  // would not press its action again.
  for (Pad& p : pads_) std::fill(p.stickState.begin(), p.stickState.end(), 0);
  for (int b = 0; b < kMouseButtons; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (!mouseHeld_[i]) continue;
    mouseHeld_[i] = false;
    mouseUpFrame_[i] = frame_;
  }
  for (Finger& f : fingers_) {
    // Only the finger driven by the mouse is canceled, since its button was just let go above;
    // real touches carry on.
    if (f.sdlId != kMouseFinger) continue;
    f.touch.phase = engine::TouchPhase::Canceled;
    swipes_.Cancel(f.touch.fingerId);
  }
}

// Covers keys, stick presses, mouse buttons and pad buttons, bound to an action or not except for
// sticks. Wheel turns and touches do not count.
bool SdlInput::GetAnyButtonDown() const {
  if (anyKeyDown_ || stickPressFrame_ == frame_ || GetAnyMouseButtonDown()) return true;
  for (int i = 0; i < PadCount(); ++i) {
    if (GetAnyPadButtonDown(i)) return true;
  }
  return false;
}

bool SdlInput::GetAnyPadButtonDown(int pad) const {
  return pad >= 0 && pad < PadCount() && pads_[static_cast<std::size_t>(pad)].buttonDownFrame == frame_;
}

float SdlInput::GetPadAxis(int pad, int axis) const {
  if (pad < 0 || pad >= PadCount() || axis < 0 || axis >= kPadAxes) return 0.0f;
  return pads_[static_cast<std::size_t>(pad)].axes[static_cast<std::size_t>(axis)];
}

int SdlInput::PadInstanceId(int pad) const {
  return pad >= 0 && pad < PadCount() ? pads_[static_cast<std::size_t>(pad)].instance : -1;
}

bool SdlInput::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<std::size_t>(button)];
}

bool SdlInput::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseDownFrame_[static_cast<std::size_t>(button)] == frame_;
}

// For a click that starts and ends within frame 5, the down query is true in 5 and this one in 6,
// because the release was held back.
bool SdlInput::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseUpFrame_[static_cast<std::size_t>(button)] == frame_;
}

bool SdlInput::GetAnyMouseButtonDown() const {
  return std::any_of(mouseDownFrame_.begin(), mouseDownFrame_.end(), [&](std::uint64_t f) { return f == frame_; });
}

// The index is a place in the list, not the finger's number, and shifts when an earlier finger is
// removed. Out of range gives a default Touch.
engine::Touch SdlInput::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) return {};
  return fingers_[static_cast<std::size_t>(index)].touch;
}

}  // namespace sdl
