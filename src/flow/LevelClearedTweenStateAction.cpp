#include "flow/LevelClearedTweenStateAction.h"

#include "platform/engine/Engine.h"
#include "play/GameManager.h"

void LevelClearedTweenStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  if (engine()) uiManager.Find(engine()->scene());
}

void LevelClearedTweenStateAction::OnEnter() {
  // Every platform: the cleared screen opens on the way back to the level map.
  if (ClearedUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr) {
    ui->SetSelectorPosition(ClearedUIManager::kBackToLevelMapButton, false);
  }
  if (GameManager* gm = Manager()) gm->ShowLevelClearedTween();
}
