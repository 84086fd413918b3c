#pragma once
// The credits panel over the level map's options: back closes it; the three link buttons open
// their outside pages and leave the panel up.
#include "flow/FlowStateAction.h"
#include "screens/CreditsUIManager.h"
#include "screens/ScreenManagerRef.h"

class CreditsStateAction : public FlowStateAction {
 public:
  const engine::FsmEvent* sendCloseEvent = nullptr;
  ScreenManagerRef<CreditsUIManager> uiManager;
  const engine::FsmEvent* openFacebookEvent = nullptr;
  const engine::FsmEvent* openTwitterEvent = nullptr;
  const engine::FsmEvent* openSteamEvent = nullptr;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerClose();
  void TriggerOpenFacebook();
  void TriggerOpenTwitter();
  void TriggerOpenSteam();

 private:
  void Open(const engine::FsmEvent* event);
};
