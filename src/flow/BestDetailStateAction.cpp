#include "flow/BestDetailStateAction.h"

#include "core/InputButtonName.h"
#include "flow/FlowContext.h"
#include "play/GameManager.h"

namespace {
constexpr int kReplayButton = 0;
constexpr int kBackButton = 1;
}  // namespace

void BestDetailStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  replayEvent = EventField("replayEvent");
  closeToInGameEvent = EventField("closeToInGameEvent");
  closeToClearedEvent = EventField("closeToClearedEvent");
}

void BestDetailStateAction::OnEnter() {
  if (HasSelector() && flow()) flow()->selectors.bestDetail.Set(kBackButton, false);
  if (!IsSwitch()) {
    BindClick("BestDetail", "Replay", [this] { TriggerReplay(); });
    BindClick("BestDetail", "Back", [this] { TriggerClose(); });
    BindClick("BestDetail", "AirBackground", [this] { TriggerClose(); });
  }
  ShowView("BestDetail");
}

void BestDetailStateAction::OnUpdate() {
  if (Pressed(InputButtonName::Back) || Pressed(InputButtonName::ViewDetail)) {
    TriggerClose();
    return;
  }
  if (IsStandalone()) {
    if (Pressed(InputButtonName::Select)) {
      if (flow() && flow()->selectors.bestDetail.current == kReplayButton) {
        TriggerReplay();
      } else {
        TriggerClose();
      }
      return;
    }
    if (Pressed(InputButtonName::Vertical) && flow()) flow()->selectors.bestDetail.Toggle();
  } else if (IsSwitch() && Pressed(InputButtonName::Replay)) {
    TriggerReplay();
  }
}

void BestDetailStateAction::OnExit() { UnbindButtons(); }

void BestDetailStateAction::TriggerReplay() {
  PlayClickSound();
  HideView("BestDetail");
  Fire(replayEvent);
}

void BestDetailStateAction::TriggerClose() {
  PlayClickSound();
  HideView("BestDetail");
  const GameManager* gm = Manager();
  Fire(gm && gm->lastViewName == UIViewName::InGame ? closeToInGameEvent : closeToClearedEvent);
}
