/*
 * Asks the game manager on entry to fade to the level map; without a manager nothing happens.
 */
#include "flow/FadeToLevelMapStateAction.h"

#include "play/GameManager.h"

void FadeToLevelMapStateAction::OnEnter() {
  if (GameManager* gm = Manager()) gm->FadeToLevelMap();
}
