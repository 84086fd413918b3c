#pragma once
// The engine's input service in front of one the front end keeps: the main scene is built again after a
// progress wipe, and the devices (and a script's place) must live on across that. Frames are counted by
// the proxy itself, from its first frame, so a script's timeline runs on through a rebuilt scene.
#include <cstdint>

#include "platform/engine/Input.h"

namespace dungeon_app {

class InputProxy : public engine::InputService {
 public:
  InputProxy(engine::InputService& target, std::uint64_t& frameCounter);
  ~InputProxy() override;
  InputProxy(const InputProxy&) = delete;
  InputProxy& operator=(const InputProxy&) = delete;

  void BeginFrame(std::uint64_t frame) override;
  bool GetButtonDown(int player, std::string_view action) const override { return t_->GetButtonDown(player, action); }
  bool GetButton(int player, std::string_view action) const override { return t_->GetButton(player, action); }
  bool GetButtonUp(int player, std::string_view action) const override { return t_->GetButtonUp(player, action); }
  bool GetButtonShortPress(int player, std::string_view action) const override {
    return t_->GetButtonShortPress(player, action);
  }
  float GetAxis(int player, std::string_view action) const override { return t_->GetAxis(player, action); }
  bool GetAnyButtonDown() const override { return t_->GetAnyButtonDown(); }
  bool GetAnyKeyDown() const override { return t_->GetAnyKeyDown(); }
  int PadCount() const override { return t_->PadCount(); }
  bool GetAnyPadButtonDown(int pad) const override { return t_->GetAnyPadButtonDown(pad); }
  float GetPadAxis(int pad, int axis) const override { return t_->GetPadAxis(pad, axis); }
  engine::Vec2 MousePosition() const override { return t_->MousePosition(); }
  engine::Vec2 MouseMovement() const override { return t_->MouseMovement(); }
  bool GetMouseButton(int button) const override { return t_->GetMouseButton(button); }
  bool GetMouseButtonDown(int button) const override { return t_->GetMouseButtonDown(button); }
  bool GetMouseButtonUp(int button) const override { return t_->GetMouseButtonUp(button); }
  bool GetAnyMouseButtonDown() const override { return t_->GetAnyMouseButtonDown(); }
  float MouseWheel() const override { return t_->MouseWheel(); }
  int TouchCount() const override { return t_->TouchCount(); }
  engine::Touch GetTouch(int index) const override { return t_->GetTouch(index); }
  std::optional<engine::Vec2> SwipeThisFrame() const override { return t_->SwipeThisFrame(); }

 private:
  engine::InputService* t_;
  std::uint64_t* frames_;
  engine::EventToken connected_ = 0;
  engine::EventToken disconnected_ = 0;
  engine::EventToken swipe_ = 0;
};

}  // namespace dungeon_app
