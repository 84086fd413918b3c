#pragma once
// The special message panel: one selectable (back) with the highlight's idle loop; no key hints.
#include "screens/SelectorMenuUIManager.h"

class SpecialMessageUIManager : public SelectorMenuUIManager {
 public:
  SpecialMessageUIManager() : SelectorMenuUIManager("SpecialMessage", {"Back"}, 0) {}
};
