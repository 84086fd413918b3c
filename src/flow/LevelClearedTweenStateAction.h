#pragma once
// After the win's bookkeeping: the cleared screen's selection goes to "back to the level map"
// (silently) and the cleared screen routine starts; it sends "State/GoCleared" before returning.
#include "flow/FlowStateAction.h"
#include "screens/ClearedUIManager.h"
#include "screens/ScreenManagerRef.h"

class LevelClearedTweenStateAction : public FlowStateAction {
 public:
  ScreenManagerRef<ClearedUIManager> uiManager;

  void OnCreated() override;
  void OnEnter() override;
};
