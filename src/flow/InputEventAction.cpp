/*
 * Reads its button and event from the flow data once at creation, then polls each frame; a missing
 * button name is reported once and leaves the action idle, and a blocked press makes no sound.
 */
#include "flow/InputEventAction.h"

#include "levelmap/Level.h"
#include "play/GameManager.h"

void InputEventAction::OnCreated() {
  FlowStateAction::OnCreated();
  button = StringField("button", "");
  event = EventField("event");
  whenLevelCleared = BoolField("whenLevelCleared", whenLevelCleared);
  if (button.empty()) ReportError("\"button\" names no input action");
}

void InputEventAction::OnUpdate() {
  if (button.empty() || !IsActive() || !Pressed(button)) return;
  if (whenLevelCleared) {
    const GameManager* gm = Manager();
    if (!gm || !gm->CurrentLevel() || !gm->CurrentLevel()->hasGetClear) return;
  }
  PlayClickSound();
  Fire(event);
}
