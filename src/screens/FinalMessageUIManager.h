#pragma once
// The final message panel, shown once the end dialogue closes: one selectable (back) with the
// highlight's idle loop; no key hints. Shown, bound and closed by the flow's data.
#include "screens/SelectorMenuUIManager.h"

class FinalMessageUIManager : public SelectorMenuUIManager {
 public:
  FinalMessageUIManager() : SelectorMenuUIManager("FinalMessage", {"Back"}, 0) {}
};
