#pragma once
// The second level's single hint (a trap ends the try; undo or restart), shown when the level starts
// with no action yet, except during a replay, and hidden when the level is opened, restarted or
// closed. Tweens "ShowLevel2Hinter" and "HideLevel2Hinter"; a keyboard and a pad wording.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {
class CanvasGroup;
}

class Level2Hinter : public engine::Component {
 public:
  static constexpr double kFadeSeconds = 0.25;

  // Raise to show or hide; the hinter subscribes while enabled.
  static inline thread_local engine::Event<> ShowAction;
  static inline thread_local engine::Event<> HideAction;

  bool isOn = false;

  void ShowHinter();
  void HideHinter();
  void SwitchToGamepadLayout(bool toGamepad);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool BindView();

  engine::CanvasGroup* panel_ = nullptr;
  std::vector<engine::CanvasGroup*> keyboard_;
  std::vector<engine::CanvasGroup*> pad_;
  std::vector<engine::EventToken> tokens_;
};
