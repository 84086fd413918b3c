/*
 * Hands the rebuild to GameManager::Restart; without a manager nothing is started.
 */
#include "flow/RestartStateAction.h"

#include "play/GameManager.h"

void RestartStateAction::OnEnter() {
  if (GameManager* gm = Manager()) gm->Restart();
}
