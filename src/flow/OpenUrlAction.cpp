#include "flow/OpenUrlAction.h"

#include "flow/FlowContext.h"

void OpenUrlAction::OnCreated() {
  FlowStateAction::OnCreated();
  url = StringField("url", "");
}

void OpenUrlAction::OnEnter() {
  if (flow() && !url.empty()) flow()->OpenUrl(url);
  Finish();
}
