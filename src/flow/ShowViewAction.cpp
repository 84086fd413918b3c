/*
 * Reads the view's name at creation and shows that view on entry.
 */
#include "flow/ShowViewAction.h"

void ShowViewAction::OnCreated() {
  FlowStateAction::OnCreated();
  view = StringField("view", "");
  instant = BoolField("instant", instant);
}

void ShowViewAction::OnEnter() { ShowView(view, instant); }
