/*
 * Runs the credits panel: entry binds the clicks and shows the view, exit unbinds them and rests
 * the highlight. Closing hides the view and fires its event. The link methods only play the click
 * and fire, so the page itself is opened by whatever answers the event.
 */
#include "flow/CreditsStateAction.h"

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"

void CreditsStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  sendCloseEvent = EventField("sendCloseEvent");
  if (engine()) uiManager.Find(engine()->scene());
  openFacebookEvent = EventField("openFacebookEvent");
  openTwitterEvent = EventField("openTwitterEvent");
  openSteamEvent = EventField("openSteamEvent");
}

void CreditsStateAction::OnEnter() {
  CreditsUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr;
  if (ui && HasSelector()) ui->RestartUISelectorAnimation();
  // On Switch none of these are bound, so the link buttons answer no clicks there and Back is the
  // way out.
  if (!IsSwitch()) {
    BindClick("Credits", "Back", [this] { TriggerClose(); });
    BindClick("Credits", "AirBackground", [this] { TriggerClose(); });
    BindClick("Credits", "Facebook", [this] { TriggerOpenFacebook(); });
    BindClick("Credits", "Twitter", [this] { TriggerOpenTwitter(); });
    BindClick("Credits", "Steam", [this] { TriggerOpenSteam(); });
  }
  ShowView("Credits");
}

void CreditsStateAction::OnUpdate() {
  // On keyboard and pad the selector rests on the back button.
  if (Pressed(InputButtonName::Back) || (IsStandalone() && Pressed(InputButtonName::Select))) TriggerClose();
}

void CreditsStateAction::OnExit() {
  UnbindButtons();
  // The UI manager may be gone by the time of the exit, so it is checked again here.
  if (CreditsUIManager* ui = uiManager.get(); ui && HasSelector()) ui->PauseUISelectorAnimation();
}

void CreditsStateAction::TriggerClose() {
  PlayClickSound();
  HideView("Credits");
  Fire(sendCloseEvent);
}

// Shared by the three links; the view is not hidden, which is what keeps the panel up.
void CreditsStateAction::Open(const engine::FsmEvent* event) {
  PlayClickSound();
  Fire(event);
}

void CreditsStateAction::TriggerOpenFacebook() { Open(openFacebookEvent); }
void CreditsStateAction::TriggerOpenTwitter() { Open(openTwitterEvent); }
void CreditsStateAction::TriggerOpenSteam() { Open(openSteamEvent); }
