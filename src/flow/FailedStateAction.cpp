/*
 * Offers undo, restart and the way to the level map through three triggers that each fire one
 * event. On platforms other than Switch they are reached from buttons bound on entry, and on every
 * platform from input polled in OnUpdate. OnExit takes back the screen changes and listeners of
 * OnEnter, so a change added to one needs its counterpart in the other.
 */
#include "flow/FailedStateAction.h"

#include "audio/GameAudioManager.h"
#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "screens/InGameUIManager.h"

void FailedStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  goUndoEvent = EventField("goUndoEvent");
  goRestartEvent = EventField("goRestartEvent");
  goLevelMapEvent = EventField("goLevelMapEvent");
}

void FailedStateAction::OnEnter() {
  if (!IsSwitch()) {
    InGameUIManager* screen = Screen();
    // The level stays undimmed but takes no touches; only undo and restart answer.
    if (screen) screen->SetAirWall(false, true);
    BindClick("InGame", "Restart", [this] { TriggerRestart(); });
    // Undo answers as soon as the pointer goes down, restart only on a click.
    BindPointerDown("InGame", "Undo", [this] { TriggerUndo(); });
    if (screen) {
      screen->ShowOptionsInteractable(false);
      screen->SetEquipsInteractable(false);
      screen->SetDetailButtonWhenPlayerDead(true);
    }
  }
  if (engine()) engine()->tweens().Restart("ShowUndoRestartHinter");
  GameAudioManager::PlayHintMessageSound();
}

void FailedStateAction::OnUpdate() {
  // Held is true in each frame the button is down, so undo also wins over restart and back pressed
  // in the same frame.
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
    if (InGameUIManager* screen = Screen()) {
      screen->SetAirWall(true, true);
      screen->ResetSelector();
      screen->ShowOptionsInteractable(true);
      screen->SetEquipsInteractable(true);
      screen->SetDetailButtonWhenPlayerDead(false);
    }
    UnbindButtons();
  }
  if (engine()) {
    // The show tween is stopped first, so that it cannot keep running against the hide tween.
    engine()->tweens().Pause("ShowUndoRestartHinter");
    engine()->tweens().Restart("HideUndoRestartHinter");
  }
}

InGameUIManager* FailedStateAction::Screen() const { return engine() ? InGameUIManager::Find(engine()->scene()) : nullptr; }

// No click sound here, unlike the other two triggers: with the button held this runs on each
// update.
void FailedStateAction::TriggerUndo() { Fire(goUndoEvent); }

void FailedStateAction::TriggerRestart() {
  PlayClickSound();
  Fire(goRestartEvent);
}

void FailedStateAction::TriggerGoLevelMap() {
  PlayClickSound();
  Fire(goLevelMapEvent);
}
