#include "flow/ClearedStateAction.h"

#include "core/InputButtonName.h"
#include "flow/FlowContext.h"
#include "play/GameManager.h"

namespace {
constexpr int kBackToLevelMapButton = 3;
}

void ClearedStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  showBestDetailEvent = EventField("showBestDetailEvent");
  restartEvent = EventField("restartEvent");
  undoEvent = EventField("undoEvent");
  goLevelMapEvent = EventField("goLevelMapEvent");
}

PanelSelector* ClearedStateAction::Selector() const { return flow() ? &flow()->selectors.cleared : nullptr; }

void ClearedStateAction::OnEnter() {
  if (GameManager* gm = Manager()) {
    isSameMainView = gm->lastViewName == UIViewName::Cleared;
    gm->lastViewName = UIViewName::Cleared;
  }
  // Back from the best detail panel the selection made before stays.
  if (HasSelector() && !isSameMainView && Selector()) Selector()->Set(kBackToLevelMapButton, false);
  if (IsSwitch()) return;
  BindClick("Cleared", "BestDetail", [this] { TriggerShowBestDetailEvent(); });
  BindClick("Cleared", "Restart", [this] { TriggerRestartEvent(); });
  BindClick("Cleared", "Undo", [this] { TriggerUndoEvent(); });
  BindClick("Cleared", "BackToLevelMap", [this] { TriggerGoLevelMapEvent(); });
}

void ClearedStateAction::OnUpdate() {
  // Several rules may act in one frame; once the state is left, later events meet no transition.
  if (Pressed(InputButtonName::Back)) TriggerGoLevelMapEvent();
  if (!HasSelector()) return;
  if (Pressed(InputButtonName::Select)) TriggerSelected();
  if (Pressed(InputButtonName::Restart)) TriggerRestartEvent();
  if (Pressed(InputButtonName::Undo)) TriggerUndoEvent();
  if (Pressed(InputButtonName::ViewDetail)) TriggerShowBestDetailEvent();
  if (Pressed(InputButtonName::Vertical) && Selector()) Selector()->Move(Axis(InputButtonName::Vertical));
}

void ClearedStateAction::OnExit() { UnbindButtons(); }

void ClearedStateAction::TriggerSelected() {
  switch (Selector() ? Selector()->current : kBackToLevelMapButton) {
    case 0: TriggerRestartEvent(); break;
    case 1: TriggerUndoEvent(); break;
    case 2: TriggerShowBestDetailEvent(); break;
    default: TriggerGoLevelMapEvent(); break;
  }
}

void ClearedStateAction::Leave(const engine::FsmEvent* event) {
  if (!IsActive()) return;
  PlayClickSound();
  HideView("Cleared");
  Fire(event);
}

void ClearedStateAction::TriggerRestartEvent() { Leave(restartEvent); }
void ClearedStateAction::TriggerUndoEvent() { Leave(undoEvent); }
void ClearedStateAction::TriggerGoLevelMapEvent() { Leave(goLevelMapEvent); }

void ClearedStateAction::TriggerShowBestDetailEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  Fire(showBestDetailEvent);  // "Cleared" stays up under the panel
}
