#pragma once
// The unlock information panel (how levels and secret levels open): one selectable (back) with the
// highlight's idle loop; no key hints. Shown, bound and closed by the flow's data.
#include "screens/SelectorMenuUIManager.h"

class UnlockInfoUIManager : public SelectorMenuUIManager {
 public:
  UnlockInfoUIManager() : SelectorMenuUIManager("UnlockInfo", {"Back"}, 0) {}
};
