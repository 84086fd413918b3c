/*
 * Starts the change through GameManager::FadeToDialogue; without a manager nothing is started.
 */
#include "flow/TransitToDialogueStateAction.h"

#include "play/GameManager.h"

void TransitToDialogueStateAction::OnEnter() {
  if (GameManager* gm = Manager()) gm->FadeToDialogue();
}
