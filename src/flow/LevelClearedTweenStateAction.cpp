#include "flow/LevelClearedTweenStateAction.h"

#include "flow/FlowContext.h"
#include "play/GameManager.h"

namespace {
constexpr int kBackToLevelMapButton = 3;
}

void LevelClearedTweenStateAction::OnEnter() {
  if (flow()) flow()->selectors.cleared.Set(kBackToLevelMapButton, false);
  if (GameManager* gm = Manager()) gm->ShowLevelClearedTween();
}
