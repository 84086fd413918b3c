#pragma once
// The restart prompt's buttons as a selector menu: 0 yes, 1 no (chosen on entry).
#include "screens/SelectorMenuUIManager.h"

class AskRestartUIManager : public LayoutMenuUIManager<LayoutScreen::AskRestart> {
 public:
  static constexpr int kYesButton = 0;
  static constexpr int kNoButton = 1;

  AskRestartUIManager() : LayoutMenuUIManager("AskRestart", {"Yes", "No"}, kNoButton) {}
};
