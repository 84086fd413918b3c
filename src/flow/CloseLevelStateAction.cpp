/*
 * Hands the closing to the game manager on entry; without a manager nothing happens.
 */
#include "flow/CloseLevelStateAction.h"

#include "play/GameManager.h"

void CloseLevelStateAction::OnEnter() {
  if (GameManager* gm = Manager()) gm->CloseLevel();
}
