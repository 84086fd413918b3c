/*
 * Keeps uiMode, which all users on this thread share, in step with the device in the player's
 * hands. Awake picks the starting mode from the platform. On the desktop Update then polls mouse,
 * keyboard and pad each frame, while the connect and disconnect events switch without waiting for
 * a poll. These paths meet in ChangeMode, which refreshes the texts and tells the layout manager
 * when pad mode is entered or left.
 */
#include "input/GameInputManager.h"

#include <cmath>
#include <string>

#include "core/PlatformManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Localization.h"
#include "screens/GameUILayoutManager.h"

bool GameInputManager::OnDesktop() const { return HasFlag(PlatformManager::GetPlatform(), Platform::STANDALONE); }

void GameInputManager::ChangeMode(UIMode mode) {
  // Texts that show button icons of the device redraw.
  engine().localization().ForceRefresh();
  const bool toPad = mode == UIMode::Gamepad;
  // Must be read before uiMode is overwritten. Between keyboard and mouse both flags are false, so
  // the layout is left alone.
  const bool fromPad = uiMode == UIMode::Gamepad;
  uiMode = mode;
  // The screens' key hints follow the device in hand.
  if (toPad != fromPad) {
    if (GameUILayoutManager* layout = GameUILayoutManager::Instance(&scene())) layout->SwitchLayoutToGamepad(toPad);
  }
}

void GameInputManager::Awake() {
  // On a platform with none of these flags uiMode keeps the value it had.
  const Platform platform = PlatformManager::GetPlatform();
  if (HasFlag(platform, Platform::STANDALONE)) {
    ChangeMode(UIMode::Keyboard);
  } else if (HasFlag(platform, Platform::ANDROID) || HasFlag(platform, Platform::IOS)) {
    ChangeMode(UIMode::Mouse);
  }
}

void GameInputManager::OnEnable() {
  // Elsewhere subscribed_ stays null, which makes OnDisable skip the unsubscribing.
  if (!OnDesktop()) return;
  engine::InputService& in = engine().input();
  subscribed_ = &in;
  connectedToken_ = in.OnDeviceConnected.Subscribe([this](const engine::InputDevice& d) { OnControllerConnected(d); });
  disconnectedToken_ = in.OnDeviceDisconnected.Subscribe([this](const engine::InputDevice& d) { OnControllerDisconnected(d); });
}

void GameInputManager::OnDisable() {
  // A service replaced since took its events with it.
  if (subscribed_ && subscribed_ == &engine().input()) {
    subscribed_->OnDeviceConnected.Unsubscribe(connectedToken_);
    subscribed_->OnDeviceDisconnected.Unsubscribe(disconnectedToken_);
  }
  subscribed_ = nullptr;
}

void GameInputManager::Update() {
  if (!OnDesktop()) return;
  const engine::InputService& in = engine().input();
  // The first rule that changes the mode ends this frame's check.
  if (uiMode != UIMode::Mouse) {
    const engine::Vec2 moved = in.MouseMovement();
    // Each axis is tested by itself: 11 pixels sideways count, 8 by 8 do not. A button press
    // counts without movement.
    const bool used = std::fabs(moved.x) > kMouseMoveThreshold || std::fabs(moved.y) > kMouseMoveThreshold ||
                      in.GetAnyMouseButtonDown();
    // A pointer outside the screen does not take the mode away from the keyboard or pad.
    if (used && screen.Contains(scene(), in.MousePosition())) {
      ChangeMode(UIMode::Mouse);
      return;
    }
  }
  if (uiMode != UIMode::Keyboard && in.GetAnyKeyDown()) {
    ChangeMode(UIMode::Keyboard);
    return;
  }
  if (uiMode == UIMode::Gamepad) return;
  // The pad count is tested first, so pad 0 is read only when a pad is present.
  if (in.PadCount() > 0 && (in.GetAnyPadButtonDown(0) || in.GetPadAxis(0, 0) != 0.0f || in.GetPadAxis(0, 2) != 0.0f)) {
    ChangeMode(UIMode::Gamepad);
  }
}

void GameInputManager::Log(std::string_view what, const engine::InputDevice& args) {
  const std::string line = std::string(what) + " Name = " + args.name + " Id = " + std::to_string(args.id) +
                           " Type = " + engine::ToString(args.type);
  engine::OrStderr(logger)(line);
}

void GameInputManager::OnControllerConnected(const engine::InputDevice& args) {
  Log("A controller was connected!", args);
  if (RefreshInputIconImages.HasListeners()) RefreshInputIconImages();
  ChangeMode(UIMode::Gamepad);
}

void GameInputManager::OnControllerDisconnected(const engine::InputDevice& args) {
  Log("A controller was disconnected!", args);
  if (RefreshInputIconImages.HasListeners()) RefreshInputIconImages();
  // This also replaces mouse mode; the next use of the mouse in Update brings it back.
  ChangeMode(UIMode::Keyboard);
}
