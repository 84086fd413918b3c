/*
 * Turns replay mode on, then chooses the event that leads into the replay by the last view shown.
 */
#include "flow/PrepareReplayStateAction.h"

#include "play/GameManager.h"
#include "play/HistoryManager.h"

void PrepareReplayStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  goInGameEvent = EventField("goInGameEvent");
  restartEvent = EventField("restartEvent");
}

void PrepareReplayStateAction::OnEnter() {
  GameManager* gm = Manager();
  if (!gm) return;
  gm->SetIsOnReplay(true);
  if (gm->lastViewName == UIViewName::InGame) {
    // With 0 actions counted goInGameEvent fires; from 1 on the level has changed and restartEvent
    // fires.
    Fire(HistoryManager::GetActionCounts() >= 1 ? restartEvent : goInGameEvent);
    return;
  }
  // Asked for from the cleared screen.
  HideView("Cleared");
  Fire(restartEvent);
}
