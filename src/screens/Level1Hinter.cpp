/*
 * Shows one of several tutorial hints in a shared panel, driven by TutorialGate's shown and hidden
 * events while enabled. The view is bound lazily by BindView on first need, and the fade tweens
 * are made at that moment. What is shown is recorded, and the sound played, even if the view
 * cannot be bound. Layout changes are passed on to the second level's hinter and the undo and
 * restart hinter.
 */
#include "screens/Level1Hinter.h"

#include <string>

#include "audio/GameAudioManager.h"
#include "dungeon/TutorialGate.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"
#include "screens/HintPanel.h"
#include "screens/Level2Hinter.h"
#include "screens/UndoRestartHinter.h"

namespace {
constexpr const char* kShow = "ShowLevel1Hinter";
constexpr const char* kHide = "HideLevel1Hinter";
}  // namespace

void Level1Hinter::OnEnable() {
  showToken_ = TutorialGate::OnShown.Subscribe([this](int i) { ShowHinter(i); });
  hideToken_ = TutorialGate::OnHidden.Subscribe([this] { HideHinter(); });
}

void Level1Hinter::OnDisable() {
  // Unsubscribing comes before the Reset below, so nothing the gate raises from it can reach this
  // panel.
  TutorialGate::OnShown.Unsubscribe(showToken_);
  TutorialGate::OnHidden.Unsubscribe(hideToken_);
  // The hint step belongs to the level this panel served.
  if (isOn) TutorialGate::Reset();
  isOn = false;
}

bool Level1Hinter::BindView() {
  // Once the panel is found, later calls stop here, so the tweens are made a single time.
  if (panel_) return true;
  if (!IsActiveAndEnabled()) return false;
  const engine::UIView* view = engine().ui().FindView("Game", kView);
  if (!view) return false;
  panel_ = view->FindCanvasGroup("Level1Hinter");
  if (!panel_) return false;
  canvasGroups.clear();
  keyboardGroups_.clear();
  padGroups_.clear();
  for (int i = 0; i < kHintCount; ++i) {
    const std::string hint = "Level1Hinter/Hint" + std::to_string(i);
    // A group that is not found still takes its place in the list, so that position i stays hint
    // i; ShowHinter checks for null for that reason.
    canvasGroups.push_back(view->FindCanvasGroup(hint));
    keyboardGroups_.push_back(view->FindCanvasGroup(hint + "/KeyboardMouseLayout"));
    padGroups_.push_back(view->FindCanvasGroup(hint + "/GamepadLayout"));
  }
  HintPanel::MakeTweens(engine(), *panel_, kShow, kHide, kFadeSeconds);
  return true;
}

// There is no check of isOn, so the gate can go from one hint straight to the next; each call
// counts and sounds. Index 1 gives the four groups the opacities 0, 1, 0, 0.
void Level1Hinter::ShowHinter(int index) {
  isOn = true;
  shownIndex = index;
  ++showCount;
  if (BindView()) {
    for (int i = 0; i < static_cast<int>(canvasGroups.size()); ++i) {
      if (canvasGroups[static_cast<std::size_t>(i)]) canvasGroups[static_cast<std::size_t>(i)]->alpha = i == index ? 1.0f : 0.0f;
    }
    HintPanel::Place(engine(), panel_->gameObject());
    HintPanel::Show(engine(), kShow, kHide);
  }
  GameAudioManager::PlayHintMessageSound();
}

void Level1Hinter::HideHinter() {
  // A hide without a hint showing starts no tween.
  if (!isOn) return;
  isOn = false;
  shownIndex = -1;
  if (BindView()) HintPanel::Hide(engine(), kShow, kHide);
}

void Level1Hinter::SwitchToGamepadLayout(bool toGamepad) {
  if (!BindView()) return;
  HintPanel::SwitchLayout(keyboardGroups_, padGroups_, toGamepad);
  // The second level's hint shares the panel's view and its wording.
  if (Level2Hinter* second = scene().FindObjectOfType<Level2Hinter>()) second->SwitchToGamepadLayout(toGamepad);
  if (UndoRestartHinter* failed = scene().FindObjectOfType<UndoRestartHinter>()) failed->SwitchToGamepadLayout(toGamepad);
}
