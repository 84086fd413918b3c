#pragma once
// The first level's hint panel. The hint step itself is the rules' (dungeon/TutorialGate.h); the panel
// shows the hint the gate raises (its group at opacity 1, the others at 0, the panel brought in by
// "ShowLevel1Hinter" with the hint sound) and takes it away by "HideLevel1Hinter" when the gate drops
// it. Each hint has a keyboard and a pad wording; the layout switch picks one.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "screens/GamepadLayoutScreen.h"

namespace engine {
class CanvasGroup;
class UIView;
}  // namespace engine

class Level1Hinter : public engine::Component, public GamepadLayoutScreen {
 public:
  static constexpr const char* kView = "Hints";
  static constexpr int kHintCount = 4;
  static constexpr double kFadeSeconds = 0.25;

  std::vector<engine::CanvasGroup*> canvasGroups;
  bool isOn = false;
  int showCount = 0;
  int shownIndex = -1;

  void ShowHinter(int index);
  void HideHinter();

  LayoutScreen LayoutSlot() const override { return LayoutScreen::Hints; }
  void SwitchToGamepadLayout(bool toGamepad) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool BindView();

  engine::CanvasGroup* panel_ = nullptr;
  std::vector<engine::CanvasGroup*> keyboardGroups_;
  std::vector<engine::CanvasGroup*> padGroups_;
  engine::EventToken showToken_ = 0;
  engine::EventToken hideToken_ = 0;
};
