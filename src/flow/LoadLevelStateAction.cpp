/*
 * Starts the game manager's fade into the level chosen on the map.
 */
#include "flow/LoadLevelStateAction.h"

#include "play/GameManager.h"

void LoadLevelStateAction::OnEnter() {
  if (GameManager* gm = Manager()) gm->FadeLevelIn();
}
