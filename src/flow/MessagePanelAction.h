#pragma once
// Generic: a message panel of the special message's shape ("view": its back button, its air
// background and its highlight's idle loop). On entry the highlight breathes and both buttons close;
// "Back", and on keyboard and pad platforms "Select", close too. Closing plays the click, hides the
// view and fires "closeEvent". The view itself is shown by the state's data (ShowViewAction).
#include <string>

#include "flow/FlowStateAction.h"

class SelectorMenuUIManager;

class MessagePanelAction : public FlowStateAction {
 public:
  std::string view;
  const engine::FsmEvent* closeEvent = nullptr;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerClose();

 private:
  SelectorMenuUIManager* Panel() const;
};
