/*
 * Shows the clear and crown flags on the cleared screen and turns over one just earned.
 * GameManager drives it: one event sets the sprites the flags had before the win, another redraws
 * them, and two callable slots hand back the routines that animate a flag. Those hooks are in
 * place only between OnEnable and OnDisable, while the images are looked up at Awake and, if the
 * clear flag is missing, again when the old flags are set.
 */
#include "screens/ClearedUIManager.h"

#include "audio/GameAudioManager.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"

namespace {
constexpr const char* kClearFlag = "Panel/ClearFlag";
constexpr const char* kCrownFlag = "Panel/CrownFlag";
}  // namespace

void ClearedUIManager::Awake() {
  LayoutMenuUIManager::Awake();
  FindFlags();
}

void ClearedUIManager::FindFlags() {
  const engine::UIView* view = engine().ui().FindView("Game", viewName());
  levelClearFlagImage = view ? view->FindImage(kClearFlag) : nullptr;
  levelCrownFlagImage = view ? view->FindImage(kCrownFlag) : nullptr;
}

void ClearedUIManager::OnEnable() {
  if (hooked_) return;
  lastFlagsToken_ = GameManager::UpdateLastResultFlagsAction.Subscribe([this](bool c, bool k) { UpdateLastResultFlags(c, k); });
  refreshToken_ = GameManager::RefreshClearedFlagImagesAction.Subscribe([this] { RefreshFlagImages(); });
  // A slot holds one function, so assigning replaces whatever was there, unlike the subscriptions
  // above.
  GameManager::ClearedClearFlagAnimation = [this] { return GetClearedFlagCoroutine(); };
  GameManager::ClearedCrownFlagAnimation = [this] { return GetCrownFlagCoroutine(); };
  hooked_ = true;
}

void ClearedUIManager::OnDisable() {
  if (!hooked_) return;
  GameManager::UpdateLastResultFlagsAction.Unsubscribe(lastFlagsToken_);
  GameManager::RefreshClearedFlagImagesAction.Unsubscribe(refreshToken_);
  // The functions capture this component, so they are taken back as soon as it is disabled.
  GameManager::ClearedClearFlagAnimation = nullptr;
  GameManager::ClearedCrownFlagAnimation = nullptr;
  hooked_ = false;
}

void ClearedUIManager::UpdateLastResultFlags(bool hasClear, bool hasCrown) {
  if (!levelClearFlagImage) FindFlags();
  if (levelClearFlagImage) {
    levelClearFlagImage->sprite = hasClear ? clearSprite : emptyClearSprite;
    // Back to full size, in case an earlier turn stopped while the flag was shrunk.
    levelClearFlagImage->transform().localScale = {1, 1, 1};
  }
  if (levelCrownFlagImage) {
    levelCrownFlagImage->sprite = hasCrown ? crownSprite : emptyCrownSprite;
    levelCrownFlagImage->transform().localScale = {1, 1, 1};
  }
}

void ClearedUIManager::RefreshFlagImages() {
  for (engine::Image* image : {levelClearFlagImage, levelCrownFlagImage}) {
    if (!image) continue;
    image->SetEnabled(false);
    image->SetEnabled(true);
  }
}

engine::Routine ClearedUIManager::GetClearedFlagCoroutine() { return FlagCoroutine(levelClearFlagImage, clearSprite, false); }
engine::Routine ClearedUIManager::GetCrownFlagCoroutine() { return FlagCoroutine(levelCrownFlagImage, crownSprite, true); }

// The sprite name is taken by value, so the coroutine keeps its own copy while it is suspended.
engine::Routine ClearedUIManager::FlagCoroutine(engine::Image* image, std::string sprite, bool crown) {
  if (!image) co_return;
  engine::GameObject& go = image->gameObject();
  engine::TweenManager& tweens = engine().tweens();
  co_await engine::WaitForCompletion(tweens.Scale(go, 0.0f, kFlagShrinkSeconds).SetEase(engine::Ease::Linear));
  // Swapped at scale zero, where the change of picture cannot be seen.
  image->sprite = std::move(sprite);
  // The growth starts before the sound and is awaited after it, so the two run together; a full
  // turn takes 0.1 + 0.25 = 0.35 seconds.
  const engine::Tween grow = tweens.Scale(go, 1.0f, kFlagGrowSeconds).SetEase(engine::Ease::OutBack);
  // A player who has already left the screen hears nothing; the picture still changes.
  if (engine().ui().IsViewVisible("Game", viewName())) {
    if (crown) {
      GameAudioManager::PlayGetCrownFlagSound();
    } else {
      GameAudioManager::PlayGetClearFlagSound();
    }
  }
  co_await engine::WaitForCompletion(grow);
}
