#include "flow/LevelMapOptionsStateAction.h"

#include "core/InputButtonName.h"
#include "flow/FlowContext.h"
#include "persistence/SaveDataManager.h"

namespace {
// Desktop rows: volumes, screen setting, language, credits (5), quit (6). Console: volumes,
// language, credits (the last row).
constexpr int kDesktopRows = 7;
constexpr int kConsoleRows = 5;
constexpr int kDesktopCreditsRow = 5;
constexpr int kDesktopQuitRow = 6;
}  // namespace

void LevelMapOptionsStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  closeEvent = EventField("closeEvent");
  showCreditsEvent = EventField("showCreditsEvent");
  showQuitGameEvent = EventField("showQuitGameEvent");
}

PanelSelector* LevelMapOptionsStateAction::Selector() const { return flow() ? &flow()->selectors.levelMapOptions : nullptr; }

void LevelMapOptionsStateAction::OnEnter() {
  // Back from the credits or the quit prompt the view is still up and the selection stays.
  const bool visible = IsViewVisible("LevelMapOptions");
  if (HasSelector() && Selector()) {
    Selector()->count = IsSwitch() ? kConsoleRows : kDesktopRows;
    if (!visible) Selector()->Set(0, false);
  }
  if (!IsSwitch()) {
    BindClick("LevelMapOptions", "Quit", [this] { TriggerShowQuitGameEvent(); });
    BindClick("LevelMapOptions", "AirBackground", [this] { TriggerCloseEvent(); });
    BindClick("LevelMapOptions", "Credits", [this] { TriggerShowCreditsEvent(); });
  }
  if (!visible) ShowView("LevelMapOptions");
}

void LevelMapOptionsStateAction::OnUpdate() {
  if (Pressed(InputButtonName::Back) || Pressed(InputButtonName::Options)) TriggerCloseEvent();
  if (Pressed(InputButtonName::Select) && Selector()) {
    const int row = Selector()->current;
    if (IsStandalone()) {
      if (row == kDesktopQuitRow) TriggerShowQuitGameEvent();
      if (row == kDesktopCreditsRow) TriggerShowCreditsEvent();
    } else if (IsSwitch() && row == Selector()->count - 1) {
      TriggerShowCreditsEvent();
    }
  }
  if (Pressed(InputButtonName::Vertical) && IsActive() && Selector()) Selector()->Move(Axis(InputButtonName::Vertical));
}

void LevelMapOptionsStateAction::OnExit() {
  UnbindButtons();
  SaveDataManager::StoreCachedDataToFile();
}

void LevelMapOptionsStateAction::TriggerCloseEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  HideView("LevelMapOptions");
  Fire(closeEvent);
}

void LevelMapOptionsStateAction::TriggerShowCreditsEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  Fire(showCreditsEvent);  // the options stay up under the panel
}

void LevelMapOptionsStateAction::TriggerShowQuitGameEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  Fire(showQuitGameEvent);
}
