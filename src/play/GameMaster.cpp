#include "play/GameMaster.h"

#include <string>

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Localization.h"
#include "platform/engine/MobileServices.h"
#include "platform/engine/StateMachine.h"
#include "play/GameManager.h"
#include "play/SceneLoading.h"

namespace {
constexpr int kPlayer = 0;
}

void GameMaster::Awake() {
  engine::MobileServices& mobile = engine().mobile();
  if (!attachMobileAchievements || !mobile.Capabilities().achievements) return;
  engine::MobileServices* m = &mobile;
  unlockToken_ = GameManager::UnlockAchievementAction.Subscribe([m](std::string_view id) { m->ReportAchievement(id); });
  clearToken_ = ClearAllAchievements.Subscribe([m] { m->ClearAllAchievements(); });
  attached_ = true;
}

void GameMaster::OnDestroy() {
  if (!attached_) return;
  GameManager::UnlockAchievementAction.Unsubscribe(unlockToken_);
  ClearAllAchievements.Unsubscribe(clearToken_);
}

void GameMaster::Update() {
  GameManager* gm = GameManager::Instance(&scene());
  engine::StateMachine* fsm = gm ? gm->gameStateControllerFSM : nullptr;
  if (!fsm) return;
  const std::string& state = fsm->ActiveStateName();
  const bool onTitle = state == "Wait" || state == "Cover";
  engine::InputService& input = engine().input();
  if (onTitle) {
    // A hold begun on the title screen never wipes, not even once the cover is left during it.
    resetHeld_ = input.GetButton(kPlayer, InputButtonName::Reset);
  } else {
    if (!input.GetButton(kPlayer, InputButtonName::Reset)) resetHeld_ = false;
    // Once per hold: the press counts when it has lasted its short-press time.
    const bool held = input.GetButtonShortPress(kPlayer, InputButtonName::Reset);
    const bool fire = held && !resetHeld_;
    if (held) resetHeld_ = true;
    if (fire) {
      if (sceneLoader) sceneLoader->ReloadActiveScene();
      gm->DeleteData();
      if (ClearAllAchievements.HasListeners()) ClearAllAchievements.Invoke();
    }
    return;
  }
  // Both keys in one frame: the step back wins, and only one step is taken.
  if (input.GetButtonDown(kPlayer, InputButtonName::PreviousLanguage)) {
    engine().localization().SwitchLanguage(false);
  } else if (input.GetButtonDown(kPlayer, InputButtonName::NextLanguage)) {
    engine().localization().SwitchLanguage(true);
  }
}
