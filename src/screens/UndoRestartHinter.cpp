/*
 * Binds the undo and restart hint panel, creates its show and hide tweens, and places it to suit
 * the canvas shape. Start binds and places it; LateUpdate places it again when the canvas changes.
 */
#include "screens/UndoRestartHinter.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIViews.h"
#include "screens/HintPanel.h"
#include "screens/Level1Hinter.h"

bool UndoRestartHinter::BindView() {
  // A bound panel ends the call here, so the tweens are made once; a failed search is repeated at
  // the next call.
  if (panel_) return true;
  const engine::UIView* view = engine().ui().FindView("Game", Level1Hinter::kView);
  if (!view) return false;
  panel_ = view->FindCanvasGroup("UndoRestartHinter");
  if (!panel_) return false;
  keyboard_ = view->FindCanvasGroup("UndoRestartHinter/Hint/KeyboardMouseLayout");
  pad_ = view->FindCanvasGroup("UndoRestartHinter/Hint/GamepadLayout");
  HintPanel::MakeTweens(engine(), *panel_, kShow, kHide, kFadeSeconds);
  return true;
}

void UndoRestartHinter::Start() {
  if (BindView()) Place();
}

// The screen's shape can change between two failures (a resized window): the panel follows it.
void UndoRestartHinter::LateUpdate() {
  // A hidden panel is not moved; a change made meanwhile is caught on the first frame it is
  // visible.
  if (panel_ && panel_->alpha > 0.0f && engine().ui().ReferenceResolution() != placedFor_) Place();
}

void UndoRestartHinter::Place() {
  auto* rt = panel_->gameObject().GetComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Vec2 canvas = engine().ui().ReferenceResolution();
  placedFor_ = canvas;
  if (HintPanel::BesideTheRoom(canvas)) {
    rt->SetAnchors({1.0f, 0.5f});
    rt->pivot = {1.0f, 0.5f};
    // From the right edge, the panel covers the strip between 4 and 4 + 112 = 116 units inwards.
    rt->SetAnchoredPosition({-4, 0});
    rt->sizeDelta = {112, 64};
    HintPanel::SizeTexts(panel_->gameObject(), {104, 58});
  } else {
    // Above the key hints and the equipment bar.
    rt->SetAnchors({0.5f, 1.0f});
    rt->pivot = {0.5f, 1.0f};
    // The panel's bottom lies 82 units above the canvas's, its top at 82 + 42 = 124.
    rt->SetAnchoredPosition({0, -kTallBottom});
    rt->sizeDelta = {232, kTallHeight};
    HintPanel::SizeTexts(panel_->gameObject(), {220, kTallHeight - 6});
  }
}

void UndoRestartHinter::SwitchToGamepadLayout(bool toGamepad) {
  if (BindView()) HintPanel::SwitchLayout({keyboard_}, {pad_}, toGamepad);
}
