#pragma once
// The failed screen's hint (caught: undo or restart, with the keys or pad buttons that do it), brought
// in and out by the failed state through the tweens "ShowUndoRestartHinter" and "HideUndoRestartHinter".
// It stands where the tutorial hints do not: in the margin right of the room on a wide screen, above
// the key hints at the bottom on a tall one.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class CanvasGroup;
}

class UndoRestartHinter : public engine::Component {
 public:
  static constexpr double kFadeSeconds = 0.2;
  static constexpr const char* kShow = "ShowUndoRestartHinter";
  static constexpr const char* kHide = "HideUndoRestartHinter";
  // On a canvas that is not wide: across it, its bottom kTallBottom over the canvas's (clear of the key
  // hints and the equipment bar), kTallHeight high. The room's picture keeps clear of it.
  static constexpr float kTallBottom = 82.0f;
  static constexpr float kTallHeight = 42.0f;

  void SwitchToGamepadLayout(bool toGamepad);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  bool BindView();
  void Place();

  engine::CanvasGroup* panel_ = nullptr;
  engine::CanvasGroup* keyboard_ = nullptr;
  engine::CanvasGroup* pad_ = nullptr;
  engine::Vec2 placedFor_{};
};
