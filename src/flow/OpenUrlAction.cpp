/*
 * Checks the address once at creation and blanks a refused one, so OnEnter needs only an emptiness
 * test before it asks the flow to open the page.
 */
#include "flow/OpenUrlAction.h"

#include "flow/FlowContext.h"

namespace {
constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxAddressBytes = 512;
}  // namespace

bool OpenUrlAction::IsPlainWebAddress(std::string_view address) {
  // The scheme alone is refused: 8 bytes fail, 9 can pass.
  if (address.size() <= kScheme.size() || address.size() > kMaxAddressBytes || address.substr(0, kScheme.size()) != kScheme) {
    return false;
  }
  // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
  // unsigned, the second catches them.
  for (const char c : address) {
    // The address reaches the system's page opener: nothing a shell or a command line could read as more.
    if (c <= ' ' || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>') return false;
  }
  return true;
}

void OpenUrlAction::OnCreated() {
  FlowStateAction::OnCreated();
  url = StringField("url", "");
  failedEvent = EventField("failedEvent");
  if (!IsPlainWebAddress(url)) {
    ReportError("\"url\" is not a plain https:// address; the page is never opened");
    url.clear();
  }
}

void OpenUrlAction::OnEnter() {
  const bool opened = flow() && !url.empty() && flow()->OpenUrl(url);
  Finish();
  if (!opened) Fire(failedEvent);
}
