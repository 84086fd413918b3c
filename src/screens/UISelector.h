#pragma once
// The keyboard and pad selection of a menu screen: which of its buttons is chosen, the highlight
// ("Selector") laid over it, and the two variants of the screen's button hints.
//
// Bound to a view by names: the view's "Selector" node, its rows in index order (a row the view
// lacks is left out, so the lists hold only what can be shown), and its "KeyboardMouseLayout" and
// "GamepadLayout" groups. Each row gets a UIEventTrigger with its index, so the pointer can move the
// selection. The highlight copies the chosen row's rectangle and plays a gentle idle loop, a tween
// registered under the selector object (or under a name given at binding).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/TweenId.h"

namespace engine {
class CanvasGroup;
class Engine;
class RectTransform;
class UIView;
}  // namespace engine

class UISelector {
 public:
  static constexpr const char* kSelector = "Selector";
  static constexpr const char* kKeyboardMouseLayout = "KeyboardMouseLayout";
  static constexpr const char* kGamepadLayout = "GamepadLayout";
  // One way of the idle loop, and the highlight's faintest point in it.
  static constexpr double kIdleSeconds = 0.6;
  static constexpr float kIdleLowAlpha = 0.55f;

  int currentSelectButtonIndex = 0;
  engine::ObjectRef uiSelector;
  engine::RectTransform* selectorRectTransform = nullptr;
  std::vector<engine::GameObject*> selectableObjects;
  std::vector<engine::RectTransform*> referenceRectTransforms;
  engine::CanvasGroup* keyboardMouseLayoutCanvasGroup = nullptr;
  engine::CanvasGroup* gamepadLayoutCanvasGroup = nullptr;

  // Finds the parts in the view; the selection is kept (clamped to the rows found) and the
  // highlight put on it. An empty idle name registers the idle loop under the selector object.
  void Bind(engine::Engine& engine, const engine::UIView& view, const std::vector<std::string>& rows,
            std::string idleTweenName = {});
  // Forgets the view's parts (the selection stays).
  void Unbind();
  // The view the parts belong to still exists.
  bool IsBound() const { return boundRoot_.get() != nullptr; }

  // The select sound only when playSound and the index changes.
  void SetSelectorPosition(int index, bool playSound);
  // The pointer entered a row: only a row of this screen, at its own index, moves the selection.
  void SetSelectorPositionByPointerEnter(const engine::GameObject* go, int index);
  // Two-button screens: either direction goes to the other button.
  void MoveUISelectorByInput();
  // Longer lists: up (positive) is the previous row, down the next, wrapping at both ends.
  void MoveUISelectorByInput(float inputValue);
  int GetCurrentSelectButtonIndex() const { return currentSelectButtonIndex; }
  int GetReferenceRectTransformsCount() const { return static_cast<int>(referenceRectTransforms.size()); }
  // The index of the row of that name, or -1 when the screen has no such row.
  int IndexOfRow(std::string_view name) const;

  void RestartUISelectorAnimation();
  void PauseUISelectorAnimation();
  // Exactly one variant of the hints shows: the pad's when toGamepad, else the keyboard's.
  void SwitchToGamepadLayout(bool toGamepad);
  // Touch screens: no highlight and no key hints at all.
  void HideForTouch();

 private:
  engine::TweenKey IdleKey() const;
  void CreateIdleAnimation();
  void PlaceSelector();

  engine::Engine* engine_ = nullptr;
  engine::ObjectRef boundRoot_;
  std::string idleTweenName_;
};
