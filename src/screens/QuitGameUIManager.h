#pragma once
// The quit prompt's buttons as a selector menu: 0 yes, 1 no (chosen on entry). One prompt serves the
// level map and its options.
#include "screens/SelectorMenuUIManager.h"

class QuitGameUIManager : public LayoutMenuUIManager<LayoutScreen::QuitGame> {
 public:
  static constexpr int kYesButton = 0;
  static constexpr int kNoButton = 1;

  QuitGameUIManager() : LayoutMenuUIManager("QuitGame", {"Yes", "No"}, kNoButton) {}
};
