#pragma once
// Input fed by hand or by an input script, frame by frame; the engine's default input source.
// Every immediate call takes effect in the next frame that begins; script commands in the frame
// base + FRAME (late ones in the next frame that begins). Player 0 unless a call says otherwise.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/InputActionTable.h"
#include "platform/engine/InputScript.h"

namespace engine {

class ScriptedInput : public InputService {
 public:
  static constexpr int kMouseButtons = 3;
  static constexpr int kPadAxes = 6;

  ScriptedInput() = default;

  void BeginFrame(std::uint64_t frame) override;
  std::uint64_t frame() const { return frame_; }

  bool GetButtonDown(int player, std::string_view action) const override { return actions_.Down(player, action); }
  bool GetButton(int player, std::string_view action) const override { return actions_.Held(player, action); }
  bool GetButtonUp(int player, std::string_view action) const override { return actions_.Up(player, action); }
  bool GetButtonShortPress(int player, std::string_view action) const override {
    return actions_.HeldLongerThan(player, action, ShortPressTime());
  }
  float GetAxis(int player, std::string_view action) const override { return actions_.Axis(player, action); }
  bool GetAnyButtonDown() const override;

  bool GetAnyKeyDown() const override { return anyKeyDown_; }
  int PadCount() const override { return static_cast<int>(pads_.size()); }
  bool GetAnyPadButtonDown(int pad) const override;
  float GetPadAxis(int pad, int axis) const override;

  Vec2 MousePosition() const override { return mousePosition_; }
  Vec2 MouseMovement() const override { return mousePosition_ - mouseFramePosition_; }
  bool GetMouseButton(int button) const override;
  bool GetMouseButtonDown(int button) const override;
  bool GetMouseButtonUp(int button) const override;
  bool GetAnyMouseButtonDown() const override;
  float MouseWheel() const override { return wheel_; }

  int TouchCount() const override { return static_cast<int>(touches_.size()); }
  Touch GetTouch(int index) const override;

  std::optional<Vec2> SwipeThisFrame() const override { return swipe_; }

  // Immediate API.
  void Press(std::string_view action, float axis = 1.0f, int player = 0);
  // Held for that many frames (down in the first, up in the frame after the last); 0 or less: until Release.
  void Hold(std::string_view action, int frames, float axis = 1.0f, int player = 0);
  void Release(std::string_view action, int player = 0);
  void SetMousePosition(Vec2 position);
  void PressMouseButton(int button = 0);
  void ReleaseMouseButton(int button = 0);
  // Moves there; the button goes down in the next frame and up in the one after.
  void Click(Vec2 position, int button = 0);
  void SetMouseWheel(float delta);
  void BeginTouch(int id, Vec2 position);
  void MoveTouch(int id, Vec2 position);
  void EndTouch(int id);
  void CancelTouch(int id);
  void Swipe(Vec2 delta);
  void PressAnyKey();
  // Pads are numbered in connection order; the device id is what the notices carry.
  void ConnectPad(std::string name, int deviceId);
  void DisconnectPad(int deviceId);
  void PressPadButton(int pad);
  void SetPadAxis(int pad, int axis, float value);

  // Scheduled API. A new script replaces the one before; its commands count from the base frame.
  void SetScriptBaseFrame(std::uint64_t frame) { baseFrame_ = frame; }
  std::uint64_t ScriptBaseFrame() const { return baseFrame_; }
  void LoadScript(InputScript script);
  // Parses and loads; on errors nothing is loaded and the messages go to errors.
  bool LoadScript(std::string_view text, std::string_view sourceName, std::vector<std::string>& errors);
  bool LoadScriptFile(const std::string& path, std::vector<std::string>& errors);
  // True once every command of the script has run out (its last release included).
  bool ScriptFinished() const;

 private:
  struct PendingRelease {
    int entry = -1;  // the action's entry in the table; -1 for a mouse button
    int mouseButton = 0;
    std::uint64_t frame = 0;
  };
  struct Pad {
    InputDevice device;
    std::uint64_t buttonDownFrame = kNever;
    std::array<float, kPadAxes> axes{};
  };
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};

  void Apply(const InputEvent& ev);
  void StartPress(int player, const std::string& action, float axis, int frames);
  void CancelPendingRelease(int entry);
  void MouseDown(int button);
  void MouseUp(int button);
  void ApplyTouch(int id, Vec2 position, TouchPhase phase);
  void Queue(InputEvent ev) { immediate_.push_back(std::move(ev)); }

  InputActionTable actions_;
  std::uint64_t frame_ = 0;
  std::vector<InputEvent> immediate_;
  std::vector<InputEvent> applying_;  // the immediate queue being applied (reused storage)
  std::vector<PendingRelease> releases_;
  std::optional<InputScript> script_;
  std::size_t scriptNext_ = 0;
  std::uint64_t baseFrame_ = 0;

  Vec2 mousePosition_{};
  Vec2 mouseFramePosition_{};
  std::array<bool, kMouseButtons> mouseHeld_{};
  std::array<std::uint64_t, kMouseButtons> mouseDownFrame_{kNever, kNever, kNever};
  std::array<std::uint64_t, kMouseButtons> mouseUpFrame_{kNever, kNever, kNever};
  float wheel_ = 0.0f;
  std::vector<Touch> touches_;
  std::optional<Vec2> swipe_;
  bool anyKeyDown_ = false;
  std::vector<Pad> pads_;
};

}  // namespace engine
