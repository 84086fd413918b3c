#pragma once
// Generic: asks the platform to open the outside page "url" (a fixed address of the flow's data, never
// anything the player typed) on entry, then finishes. An address that is not a plain https:// address
// is refused when the flow is built; a page the platform could not open fires "failedEvent", so the
// state does not wait for a return from a page that never opened.
#include <string>
#include <string_view>

#include "flow/FlowStateAction.h"

class OpenUrlAction : public FlowStateAction {
 public:
  std::string url;
  const engine::FsmEvent* failedEvent = nullptr;

  // https://, then printable ASCII without spaces, quotes or backslashes; at most 512 bytes.
  static bool IsPlainWebAddress(std::string_view address);

  void OnCreated() override;
  void OnEnter() override;
};
