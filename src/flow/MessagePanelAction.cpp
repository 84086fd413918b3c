/*
 * Runs one message panel named by the flow's data. OnEnter binds its two buttons and OnUpdate
 * reads the keys; both routes end in TriggerClose, which hides the view and fires the close event.
 * OnExit unbinds the buttons and pauses the highlight.
 */
#include "flow/MessagePanelAction.h"

#include "core/InputButtonName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "screens/SelectorMenuUIManager.h"

void MessagePanelAction::OnCreated() {
  FlowStateAction::OnCreated();
  view = StringField("view", "");
  closeEvent = EventField("closeEvent");
  if (view.empty()) ReportError("\"view\" names no panel");
}

SelectorMenuUIManager* MessagePanelAction::Panel() const {
  // Searched anew on each call, by view name, since several panels may share the manager type; on
  // null the callers skip only the highlight.
  if (!engine()) return nullptr;
  for (SelectorMenuUIManager* m : engine()->scene().FindObjectsOfType<SelectorMenuUIManager>()) {
    if (m->viewName() == view) return m;
  }
  return nullptr;
}

void MessagePanelAction::OnEnter() {
  if (SelectorMenuUIManager* ui = Panel(); ui && HasSelector()) ui->RestartUISelectorAnimation();
  BindClick(view, "Back", [this] { TriggerClose(); });
  BindClick(view, "AirBackground", [this] { TriggerClose(); });
}

void MessagePanelAction::OnUpdate() {
  if (!IsActive()) return;
  if (Pressed(InputButtonName::Back) || (HasSelector() && Pressed(InputButtonName::Select))) TriggerClose();
}

void MessagePanelAction::OnExit() {
  UnbindButtons();
  if (SelectorMenuUIManager* ui = Panel(); ui && HasSelector()) ui->PauseUISelectorAnimation();
}

void MessagePanelAction::TriggerClose() {
  // Clicks arrive through callbacks, outside OnUpdate's own check, so the active state is tested
  // here as well.
  if (!IsActive()) return;
  PlayClickSound();
  HideView(view);
  Fire(closeEvent);
}
