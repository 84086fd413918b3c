#pragma once
// The input service fed by SDL's devices: the keyboard, game controllers through SDL's game controller
// database (plugged in and out while running), the mouse (pointer, buttons, wheel) and touch fingers, with
// the swipe recogniser on fingers. Actions come from InputBindings; only player 0 has devices.
//
// The front end passes every SDL event to HandleEvent as it polls them; they take effect in the next frame
// that begins (BeginFrame, called by the engine), which also raises the device and swipe events. Pointer
// and touch positions are canvas (reference) pixels, origin top-left, y down, through the screen mapping.
// A key, button or touch that goes down and up between two frames is down in the first and up in the next.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/sdl/InputBindings.h"
#include "platform/sdl/ScreenLayout.h"
#include "platform/sdl/SdlInputActions.h"
#include "platform/sdl/SwipeRecognizer.h"

namespace sdl {

// From window coordinates (mouse events) and window fractions (finger events) to canvas pixels.
struct ScreenMapping {
  PixelSize windowPoints{};  // the window in the units of mouse events; 0 by 0: the same as drawable
  PixelSize drawable{};      // the window's drawable pixels
  PixelRect viewport{};      // where the canvas lands in the drawable (Display::viewport())
  PixelSize canvas{};        // 0 by 0: no mapping, mouse points are canvas pixels
  engine::Vec2 WindowToCanvas(engine::Vec2 point) const;
  engine::Vec2 NormalizedToCanvas(float x, float y) const;
};

struct SdlInputOptions {
  bool keyboardAndMouse = true;  // false on the console: controllers only
  bool touch = true;
  bool mouseAsFinger = false;    // phones and tablets: the primary mouse button is a finger too

  static SdlInputOptions Desktop() { return {}; }
  static SdlInputOptions Console() { return {false, false, false}; }
  static SdlInputOptions Phone() { return {true, true, true}; }
  // By the game's platform flag value (STANDALONE 2, SWITCH 4, IOS 8, ANDROID 16).
  static SdlInputOptions ForPlatformFlag(int flag);
};

class SdlInput : public engine::InputService {
 public:
  static constexpr int kMouseButtons = 3;  // 0 left (primary), 1 right, 2 middle
  static constexpr int kPadAxes = SDL_CONTROLLER_AXIS_MAX;

  explicit SdlInput(InputBindings bindings = InputBindings::Defaults(), SdlInputOptions options = {});
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Starts SDL's game controller subsystem (controllers already plugged in then arrive as device-added
  // events) and adds the mappings of a controller database file if one is given. False when the
  // subsystem cannot start; every problem goes to messages.
  bool OpenControllers(std::vector<std::string>& messages, const std::string& mappingFile = {});
  void SetScreenMapping(const ScreenMapping& mapping) { mapping_ = mapping; }
  const ScreenMapping& screenMapping() const { return mapping_; }
  const InputBindings& bindings() const { return bindings_; }
  const SdlInputOptions& options() const { return options_; }

  // Queues an event for the next frame; false for events that are not input.
  bool HandleEvent(const SDL_Event& event);

  void BeginFrame(std::uint64_t frame) override;

  bool GetButtonDown(int player, std::string_view action) const override { return player == 0 && actions_.Down(action); }
  bool GetButton(int player, std::string_view action) const override { return player == 0 && actions_.Held(action); }
  bool GetButtonUp(int player, std::string_view action) const override { return player == 0 && actions_.Up(action); }
  bool GetButtonShortPress(int player, std::string_view action) const override {
    return player == 0 && actions_.HeldLongerThan(action, ShortPressTime());
  }
  float GetAxis(int player, std::string_view action) const override { return player == 0 ? actions_.Axis(action) : 0.0f; }
  bool GetAnyButtonDown() const override;

  bool GetAnyKeyDown() const override { return anyKeyDown_; }
  int PadCount() const override { return static_cast<int>(pads_.size()); }
  bool GetAnyPadButtonDown(int pad) const override;
  float GetPadAxis(int pad, int axis) const override;

  engine::Vec2 MousePosition() const override { return mousePosition_; }
  engine::Vec2 MouseMovement() const override { return mousePosition_ - mouseFramePosition_; }
  bool GetMouseButton(int button) const override;
  bool GetMouseButtonDown(int button) const override;
  bool GetMouseButtonUp(int button) const override;
  bool GetAnyMouseButtonDown() const override;
  float MouseWheel() const override { return wheel_; }

  int TouchCount() const override { return static_cast<int>(fingers_.size()); }
  engine::Touch GetTouch(int index) const override;

  std::optional<engine::Vec2> SwipeThisFrame() const override { return swipe_; }

  // The SDL instance id of a pad, or -1.
  int PadInstanceId(int pad) const;

 private:
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  struct Bound {
    int code = 0;
    int action = 0;
    float value = 1.0f;
  };
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    engine::InputDevice device;
    std::uint64_t buttonDownFrame = kNever;
    std::array<std::uint64_t, SDL_CONTROLLER_BUTTON_MAX> buttonFrames{};  // when each went down
    std::array<float, kPadAxes> axes{};
    std::vector<signed char> stickState;  // per stick binding: the sign it holds its action with, or 0
  };
  struct Finger {
    SDL_FingerID sdlId = 0;
    engine::Touch touch;
    bool endPending = false;  // ended in the frame it began: reported as ended in the next
    engine::TouchPhase endPhase = engine::TouchPhase::Ended;
  };

  void Apply(const SDL_Event& e);
  void Key(const SDL_KeyboardEvent& e);
  void MouseButton(const SDL_MouseButtonEvent& e);
  void MouseMotion(const SDL_MouseMotionEvent& e);
  void PadAdded(int deviceIndex);
  void PadRemoved(SDL_JoystickID instance);
  void PadButton(const SDL_ControllerButtonEvent& e);
  void PadAxis(const SDL_ControllerAxisEvent& e);
  Pad* FindPad(SDL_JoystickID instance);
  void FingerDown(SDL_FingerID id, engine::Vec2 point, double seconds);
  void FingerMove(SDL_FingerID id, engine::Vec2 point, double seconds);
  void FingerUp(SDL_FingerID id, engine::Vec2 point, double seconds, engine::TouchPhase phase);
  Finger* FindFinger(SDL_FingerID id);
  void Swiped(std::optional<engine::Vec2> swipe);
  void LoseFocus();
  // True when the release was put off to the next frame.
  bool DeferRelease(const SDL_Event& e, std::uint64_t downFrame);
  void CancelDeferred(Uint32 type, int code, std::int64_t device);

  InputBindings bindings_;
  SdlInputOptions options_;
  ScreenMapping mapping_;
  SdlInputActions actions_;
  std::vector<Bound> keys_, buttons_, sticks_, wheels_;
  SwipeRecognizer swipes_;
  bool controllersStarted_ = false;

  std::vector<SDL_Event> pending_;
  std::vector<SDL_Event> applying_;  // the queue being applied (reused storage)
  std::vector<SDL_Event> deferred_;  // releases of things pressed in the frame they came in
  std::uint64_t frame_ = 0;

  bool anyKeyDown_ = false;
  std::array<std::uint64_t, SDL_NUM_SCANCODES> keyDownFrame_{};
  std::uint64_t stickPressFrame_ = kNever;
  engine::Vec2 mousePosition_{};
  engine::Vec2 mouseFramePosition_{};
  std::array<bool, kMouseButtons> mouseHeld_{};
  std::array<std::uint64_t, kMouseButtons> mouseDownFrame_{kNever, kNever, kNever};
  std::array<std::uint64_t, kMouseButtons> mouseUpFrame_{kNever, kNever, kNever};
  float wheel_ = 0.0f;
  bool wheelHolds_ = false;
  std::vector<Pad> pads_;
  std::vector<Finger> fingers_;
  std::optional<engine::Vec2> swipe_;
};

}  // namespace sdl
