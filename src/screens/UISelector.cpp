/*
 * Keeps the chosen row of a menu and lays the highlight over it. Bind collects the rows into two
 * parallel lists that share one index, and creates the paused idle loop. Keyboard, pad and pointer
 * moves all end in SetSelectorPosition, which stores the index, places the highlight and restarts
 * the loop. The lists hold plain pointers into the view, so IsBound is checked before they are
 * followed.
 */
#include "screens/UISelector.h"

#include <algorithm>

#include "audio/GameAudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"
#include "screens/UIEventTrigger.h"

void UISelector::Bind(engine::Engine& engine, const engine::UIView& view, const std::vector<std::string>& rows,
                      std::string idleTweenName) {
  // Must come before the new name and selector are stored, since the old loop is killed by a key
  // made from the old ones.
  Unbind();
  engine_ = &engine;
  boundRoot_ = view.root();
  idleTweenName_ = std::move(idleTweenName);
  engine::GameObject* selector = view.Find(kSelector);
  uiSelector = selector;
  selectorRectTransform = selector ? selector->GetComponent<engine::RectTransform>() : nullptr;
  for (const std::string& name : rows) {
    engine::GameObject* row = view.Find(name);
    auto* rect = row ? row->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || row == selector) continue;
    auto* trigger = row->GetComponent<UIEventTrigger>();
    if (!trigger) trigger = &row->AddComponent<UIEventTrigger>();
    // Indices count only the rows found: of three names with the second missing, the third gets
    // index 1. IndexOfRow gives the index for a name.
    trigger->index = static_cast<int>(selectableObjects.size());
    selectableObjects.push_back(row);
    referenceRectTransforms.push_back(rect);
  }
  keyboardMouseLayoutCanvasGroup = view.FindCanvasGroup(kKeyboardMouseLayout);
  gamepadLayoutCanvasGroup = view.FindCanvasGroup(kGamepadLayout);
  CreateIdleAnimation();
  // Laid out switched off, so a screen that nothing binds shows no stray highlight.
  if (auto* image = selector ? selector->GetComponent<engine::Image>() : nullptr) {
    image->SetEnabled(!referenceRectTransforms.empty());
  }
  if (!referenceRectTransforms.empty()) {
    // Only with rows present, as an upper bound of -1 would be invalid for clamp. A kept index of
    // 4 with three rows becomes 2.
    currentSelectButtonIndex = std::clamp(currentSelectButtonIndex, 0, GetReferenceRectTransformsCount() - 1);
    PlaceSelector();
  }
}

void UISelector::Unbind() {
  // The loop never ends by itself, so it is killed here, while uiSelector can still supply its
  // key.
  if (engine_ && IsBound()) engine_->tweens().Kill(IdleKey());
  boundRoot_ = nullptr;
  uiSelector = nullptr;
  selectorRectTransform = nullptr;
  selectableObjects.clear();
  referenceRectTransforms.clear();
  keyboardMouseLayoutCanvasGroup = gamepadLayoutCanvasGroup = nullptr;
}

engine::TweenKey UISelector::IdleKey() const {
  if (!idleTweenName_.empty()) return engine::TweenKey(std::string_view(idleTweenName_));
  return engine::TweenKey(static_cast<const void*>(uiSelector.get()));
}

// Fades to 0.55 in 0.6 s and back in another 0.6 s, without end. It is registered under IdleKey,
// through which the restart, pause and kill calls reach it.
void UISelector::CreateIdleAnimation() {
  engine::GameObject* selector = uiSelector.get();
  auto* image = selector ? selector->GetComponent<engine::Image>() : nullptr;
  if (!engine_ || !image) return;
  // A slow breath of the highlight's opacity; kept paused until the screen comes up.
  engine_->tweens()
      .Fade(*image, kIdleLowAlpha, kIdleSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetAutoKill(false)
      .SetUnscaled()
      .SetId(IdleKey())
      .Pause();
}

void UISelector::SetSelectorPosition(int index, bool playSound) {
  if (index < 0) return;
  // With no rows held, any index from 0 up is stored, and PlaceSelector then leaves the highlight
  // alone.
  if (!referenceRectTransforms.empty() && index >= GetReferenceRectTransformsCount()) return;
  // Compared before the new index is stored, or the sound would never play.
  if (playSound && index != currentSelectButtonIndex) GameAudioManager::PlayUISelectSound();
  currentSelectButtonIndex = index;
  PlaceSelector();
  RestartUISelectorAnimation();
}

void UISelector::PlaceSelector() {
  if (!IsBound() || !selectorRectTransform || currentSelectButtonIndex >= GetReferenceRectTransformsCount()) return;
  const engine::RectTransform& reference = *referenceRectTransforms[currentSelectButtonIndex];
  engine::RectTransform& selector = *selectorRectTransform;
  // The copied numbers mean the same place only beside the reference; rows inside groups take it there.
  engine::GameObject* parent = reference.transform().parent();
  // Keeps the local numbers as they are (false), since the lines below overwrite them with the
  // row's.
  if (parent && selector.transform().parent() != parent) selector.gameObject().SetParent(parent, false);
  selector.anchorMin = reference.anchorMin;
  selector.anchorMax = reference.anchorMax;
  selector.SetAnchoredPosition(reference.anchoredPosition());
  selector.sizeDelta = reference.sizeDelta;
  selector.pivot = reference.pivot;
}

void UISelector::SetSelectorPositionByPointerEnter(const engine::GameObject* go, int index) {
  // The pointer event is shared by all screens, so a matching index is not enough; the object must
  // be this screen's own row.
  if (index < 0 || index >= static_cast<int>(selectableObjects.size()) || !go || selectableObjects[index] != go) return;
  SetSelectorPosition(index, true);
}

// Turns 0 into 1 and 1 into 0. From index 2 the result is -1, which SetSelectorPosition ignores.
void UISelector::MoveUISelectorByInput() { SetSelectorPosition(1 - currentSelectButtonIndex, true); }

void UISelector::MoveUISelectorByInput(float inputValue) {
  const int n = GetReferenceRectTransformsCount();
  if (n == 0) return;
  const int current = std::clamp(currentSelectButtonIndex, 0, n - 1);
  // Adding n - 1 steps back without going negative: with three rows, up from 0 gives 2 and down
  // from 2 gives 0. An input of exactly 0 counts as down.
  SetSelectorPosition(inputValue > 0 ? (current + n - 1) % n : (current + 1) % n, true);
}

int UISelector::IndexOfRow(std::string_view name) const {
  for (std::size_t i = 0; i < selectableObjects.size(); ++i) {
    if (IsBound() && selectableObjects[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

void UISelector::RestartUISelectorAnimation() {
  if (engine_ && IsBound()) engine_->tweens().Restart(IdleKey());
}

void UISelector::PauseUISelectorAnimation() {
  if (engine_ && IsBound()) engine_->tweens().Pause(IdleKey());
}

void UISelector::SwitchToGamepadLayout(bool toGamepad) {
  if (!IsBound()) return;
  if (keyboardMouseLayoutCanvasGroup) keyboardMouseLayoutCanvasGroup->alpha = toGamepad ? 0.0f : 1.0f;
  if (gamepadLayoutCanvasGroup) gamepadLayoutCanvasGroup->alpha = toGamepad ? 1.0f : 0.0f;
}

void UISelector::HideForTouch() {
  if (!IsBound()) return;
  if (engine::GameObject* selector = uiSelector.get()) selector->SetActive(false);
  if (keyboardMouseLayoutCanvasGroup) keyboardMouseLayoutCanvasGroup->alpha = 0.0f;
  if (gamepadLayoutCanvasGroup) gamepadLayoutCanvasGroup->alpha = 0.0f;
}
