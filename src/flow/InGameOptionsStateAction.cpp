#include "flow/InGameOptionsStateAction.h"

#include "core/InputButtonName.h"
#include "flow/FlowContext.h"
#include "persistence/SaveDataManager.h"

namespace {
// Rows: volumes, screen setting (desktop), language, restart prompt, then back to the level map.
constexpr int kDesktopRows = 7;
constexpr int kConsoleRows = 6;
}  // namespace

void InGameOptionsStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  closeEvent = EventField("closeEvent");
  goLevelMapEvent = EventField("goLevelMapEvent");
}

PanelSelector* InGameOptionsStateAction::Selector() const { return flow() ? &flow()->selectors.inGameOptions : nullptr; }

void InGameOptionsStateAction::OnEnter() {
  const bool visible = IsViewVisible("InGameOptions");
  if (HasSelector() && Selector()) {
    Selector()->count = IsSwitch() ? kConsoleRows : kDesktopRows;
    if (!visible) Selector()->Set(0, true);
  }
  if (!IsSwitch()) {
    BindClick("InGameOptions", "Back", [this] { TriggerGoLevelMapEvent(); });
    BindClick("InGameOptions", "AirBackground", [this] { TriggerCloseEvent(); });
  }
  if (!visible) ShowView("InGameOptions");
}

void InGameOptionsStateAction::OnUpdate() {
  // Every rule is checked; the triggers ignore themselves once the state has been left.
  if (Pressed(InputButtonName::Back) || Pressed(InputButtonName::Options)) TriggerCloseEvent();
  if (Pressed(InputButtonName::Select) && HasSelector() && Selector() && Selector()->current == Selector()->count - 1) TriggerGoLevelMapEvent();
  if (Pressed(InputButtonName::Vertical) && IsActive() && Selector()) Selector()->Move(Axis(InputButtonName::Vertical));
}

void InGameOptionsStateAction::OnExit() {
  UnbindButtons();
  SaveDataManager::StoreCachedDataToFile();
}

void InGameOptionsStateAction::TriggerCloseEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  HideView("InGameOptions");
  Fire(closeEvent);
}

void InGameOptionsStateAction::TriggerGoLevelMapEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  Fire(goLevelMapEvent);  // closing the level hides the view
}
