/*
 * Shows and hides a single hint panel on request from two pairs of events: its own static ones,
 * and those raised by the in-game state and GameManager. isOn makes repeated requests harmless,
 * since a second show or hide does nothing. Like the first level's panel it binds its view on
 * first use and makes its tweens then.
 */
#include "screens/Level2Hinter.h"

#include "audio/GameAudioManager.h"
#include "flow/InGameStateAction.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"
#include "screens/HintPanel.h"
#include "screens/Level1Hinter.h"

namespace {
constexpr const char* kShow = "ShowLevel2Hinter";
constexpr const char* kHide = "HideLevel2Hinter";
}  // namespace

void Level2Hinter::OnEnable() {
  // The order matters: OnDisable gives the tokens back by position, so a new subscription must be
  // added in the same place in both.
  tokens_ = {ShowAction.Subscribe([this] { ShowHinter(); }), HideAction.Subscribe([this] { HideHinter(); }),
             InGameStateAction::OnLevel2HintRequested.Subscribe([this] { ShowHinter(); }),
             GameManager::HideLevel2HinterAction.Subscribe([this] { HideHinter(); })};
}

void Level2Hinter::OnDisable() {
  ShowAction.Unsubscribe(tokens_[0]);
  HideAction.Unsubscribe(tokens_[1]);
  InGameStateAction::OnLevel2HintRequested.Unsubscribe(tokens_[2]);
  GameManager::HideLevel2HinterAction.Unsubscribe(tokens_[3]);
  tokens_.clear();
  // Cleared so that the first request after enabling again is not taken for a repeat.
  isOn = false;
}

bool Level2Hinter::BindView() {
  if (panel_) return true;
  // The panel lives in the same "Hints" view as the first level's.
  const engine::UIView* view = engine().ui().FindView("Game", Level1Hinter::kView);
  if (!view) return false;
  panel_ = view->FindCanvasGroup("Level2Hinter");
  if (!panel_) return false;
  // Lists of one, because HintPanel::SwitchLayout takes lists of groups.
  keyboard_ = {view->FindCanvasGroup("Level2Hinter/Hint/KeyboardMouseLayout")};
  pad_ = {view->FindCanvasGroup("Level2Hinter/Hint/GamepadLayout")};
  HintPanel::MakeTweens(engine(), *panel_, kShow, kHide, kFadeSeconds);
  return true;
}

void Level2Hinter::ShowHinter() {
  const GameManager* gm = GameManager::Instance(&scene());
  // A scene without a GameManager counts as not replaying, so the hint may show there.
  if (isOn || (gm && gm->IsOnReplay())) return;
  isOn = true;
  if (BindView()) {
    HintPanel::Place(engine(), panel_->gameObject());
    HintPanel::Show(engine(), kShow, kHide);
  }
  // Sounds even when the view could not be bound, but not for a request refused above.
  GameAudioManager::PlayHintMessageSound();
}

void Level2Hinter::HideHinter() {
  if (!isOn) return;
  isOn = false;
  if (BindView()) HintPanel::Hide(engine(), kShow, kHide);
}

void Level2Hinter::SwitchToGamepadLayout(bool toGamepad) {
  if (BindView()) HintPanel::SwitchLayout(keyboard_, pad_, toGamepad);
}
