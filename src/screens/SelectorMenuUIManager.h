#pragma once
// The common ground of the menu screens' managers (result screens, prompts, information panels,
// options): a component of the scene bound by name to its "Game" view, with the selector's
// operations (UISelector) over the view's rows, the input hint group "InputHint" where the view has
// one, and a press notification (ButtonEventTrigger) on every button of the view. On touch platforms
// the highlight and the key hints stay hidden.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "screens/GamepadLayoutScreen.h"
#include "screens/UISelector.h"

namespace engine {
class CanvasGroup;
class UIView;
}  // namespace engine

class SelectorMenuUIManager : public engine::Component, public UISelector {
 public:
  static constexpr const char* kInputHint = "InputHint";

  engine::CanvasGroup* inputHintCanvasGroup = nullptr;

  const std::string& viewName() const { return viewName_; }
  // The rows in index order; those the view lacks are left out when binding.
  virtual std::vector<std::string> Rows() const { return rows_; }
  // Objects of the view that this platform does without; hidden when binding.
  virtual std::vector<std::string> HiddenRows() const { return {}; }
  // Finds the view's parts; false when the scene has no such view. Runs when created, and at the
  // first frame if the view came later.
  bool BindView();
  // The input hint panel: opacity 1 or 0.
  void SetInputHint(bool on);

 protected:
  SelectorMenuUIManager(std::string view, std::vector<std::string> rows, int defaultIndex);
  void Awake() override;
  void Start() override;

 private:
  std::string viewName_;
  std::vector<std::string> rows_;
};

// A menu screen with both variants of button hints, reached by the layout switch.
template <LayoutScreen Slot>
class LayoutMenuUIManager : public SelectorMenuUIManager, public GamepadLayoutScreen {
 public:
  LayoutScreen LayoutSlot() const override { return Slot; }
  void SwitchToGamepadLayout(bool toGamepad) override { UISelector::SwitchToGamepadLayout(toGamepad); }

 protected:
  using SelectorMenuUIManager::SelectorMenuUIManager;
};
