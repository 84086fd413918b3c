/*
 * Shows the dialogue view on entry and turns each input into a Step, which pages the dialogue
 * manager forward until it reports its end. Only then is the finished event sent. Leaving hides
 * both the view and the dialogue frame.
 */
#include "flow/EndDialogueStateAction.h"

#include "platform/engine/Engine.h"
#include "platform/engine/StateMachine.h"
#include "screens/DialogueManager.h"

void EndDialogueStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  maxEndDialogueAmount = IntField("maxEndDialogueAmount", maxEndDialogueAmount);
}

DialogueManager* EndDialogueStateAction::Dialogue() const {
  return engine() ? DialogueManager::Instance(&engine()->scene()) : DialogueManager::Instance();
}

void EndDialogueStateAction::OnEnter() {
  ShowView("Dialogue", true);
  if (DialogueManager* dm = Dialogue()) {
    // A configured 0 or negative amount is raised to 1, and it has to be set before the frame is
    // shown.
    dm->maxEndDialogueAmount = maxEndDialogueAmount < 1 ? 1 : maxEndDialogueAmount;
    dm->ShowEndDialogueFrame();
  }
}

void EndDialogueStateAction::OnUpdate() {
  // "FINISHED" sent twice would also carry the next state on, so the steps stop once the state is left.
  if (AnyButtonPressed()) Step();
  if (IsSwitch()) return;
  // Two fingers lifted in one frame make two steps, unless the first one leaves the state.
  for (int i = EndedTouches(); i > 0 && IsActive(); --i) Step();
}

void EndDialogueStateAction::OnExit() {
  HideView("Dialogue");
  if (DialogueManager* dm = Dialogue()) dm->HideDialogueFrame();
}

void EndDialogueStateAction::Step() {
  if (!IsActive()) return;
  DialogueManager* dm = Dialogue();
  // Without a manager there is nothing to page, so the first input finishes the state.
  if (dm && !dm->IsEndOfEndDialogue()) {
    dm->TryShowNextEndDialogue();
    return;
  }
  machine().SendEvent(engine::StateMachine::kFinished);
}
