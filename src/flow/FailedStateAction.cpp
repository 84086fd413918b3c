#include "flow/FailedStateAction.h"

#include <array>

#include "audio/GameAudioManager.h"
#include "core/InputButtonName.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"

namespace {
// The in-game screen's buttons that do nothing on a dead hero.
constexpr std::array<const char*, 7> kRestingButtons = {"Options", "BestDetail", "Empty", "Sword", "Bow", "Shield", "Glove"};
}  // namespace

void FailedStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  goUndoEvent = EventField("goUndoEvent");
  goRestartEvent = EventField("goRestartEvent");
  goLevelMapEvent = EventField("goLevelMapEvent");
}

void FailedStateAction::OnEnter() {
  if (!IsSwitch()) {
    BindClick("InGame", "Restart", [this] { TriggerRestart(); });
    BindPointerDown("InGame", "Undo", [this] { TriggerUndo(); });
    SetRestingButtonsResting(true);
  }
  if (engine()) engine()->tweens().Restart("ShowUndoRestartHinter");
  GameAudioManager::PlayHintMessageSound();
}

void FailedStateAction::OnUpdate() {
  if (Held(InputButtonName::Undo)) {
    TriggerUndo();
  } else if (Pressed(InputButtonName::Restart)) {
    TriggerRestart();
  } else if (Pressed(InputButtonName::Back)) {
    TriggerGoLevelMap();
  }
}

void FailedStateAction::OnExit() {
  if (!IsSwitch()) {
    UnbindButtons();
    SetRestingButtonsResting(false);
  }
  if (engine()) {
    engine()->tweens().Pause("ShowUndoRestartHinter");
    engine()->tweens().Restart("HideUndoRestartHinter");
  }
}

void FailedStateAction::SetRestingButtonsResting(bool resting) {
  const engine::UIView* view = engine() ? engine()->ui().FindView(kCategory, "InGame") : nullptr;
  if (!view) return;
  for (std::size_t i = 0; i < kRestingButtons.size(); ++i) {
    engine::Button* b = view->FindButton(kRestingButtons[i]);
    if (!b) continue;
    if (resting) {
      wasInteractable_[i] = b->interactable;
      b->interactable = false;
    } else {
      b->interactable = wasInteractable_[i];
    }
  }
}

void FailedStateAction::TriggerUndo() { Fire(goUndoEvent); }

void FailedStateAction::TriggerRestart() {
  PlayClickSound();
  Fire(goRestartEvent);
}

void FailedStateAction::TriggerGoLevelMap() {
  PlayClickSound();
  Fire(goLevelMapEvent);
}
