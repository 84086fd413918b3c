/*
 * Leaves the whole transition to the game manager's own first-level fade.
 */
#include "flow/LoadLevel1StateAction.h"

#include "play/GameManager.h"

void LoadLevel1StateAction::OnEnter() {
  if (GameManager* gm = Manager()) gm->FadeLevel1In();
}
