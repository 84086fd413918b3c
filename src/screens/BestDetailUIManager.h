#pragma once
// The best solution panel's buttons as a selector menu: 0 replay, 1 back (chosen on entry).
#include "screens/SelectorMenuUIManager.h"

class BestDetailUIManager : public LayoutMenuUIManager<LayoutScreen::BestDetail> {
 public:
  static constexpr int kReplayButton = 0;
  static constexpr int kBackButton = 1;

  BestDetailUIManager() : LayoutMenuUIManager("BestDetail", {"Replay", "Back"}, kBackButton) {}
};
