#include "flow/EndDialogueStateAction.h"

#include "platform/engine/Engine.h"
#include "platform/engine/StateMachine.h"
#include "play/GameManager.h"

void EndDialogueStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  pages.SetPageCount(IntField("maxEndDialogueAmount", pages.pageCount()));
}

void EndDialogueStateAction::OnEnter() {
  ShowView("Dialogue", true);
  pages.Open();
}

void EndDialogueStateAction::OnUpdate() {
  // "FINISHED" sent twice would also carry the next state on, so the steps stop once the state is left.
  if (AnyButtonPressed()) Step();
  if (IsSwitch()) return;
  for (int i = EndedTouches(); i > 0 && IsActive(); --i) Step();
}

void EndDialogueStateAction::OnExit() {
  HideView("Dialogue");
  GameManager::HideDialogueFrameAction.Invoke();
}

void EndDialogueStateAction::Step() {
  if (!IsActive()) return;
  if (!pages.IsEnd()) {
    pages.Next();
    return;
  }
  machine().SendEvent(engine::StateMachine::kFinished);
}
