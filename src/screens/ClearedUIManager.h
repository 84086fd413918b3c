#pragma once
// The cleared screen's buttons as a selector menu: 0 restart, 1 undo, 2 best detail, 3 back to the
// level map (chosen on every new win), with its input hint panel.
#include "screens/SelectorMenuUIManager.h"

class ClearedUIManager : public LayoutMenuUIManager<LayoutScreen::Cleared> {
 public:
  static constexpr int kRestartButton = 0;
  static constexpr int kUndoButton = 1;
  static constexpr int kBestDetailButton = 2;
  static constexpr int kBackToLevelMapButton = 3;

  ClearedUIManager() : LayoutMenuUIManager("Cleared", {"Restart", "Undo", "BestDetail", "BackToLevelMap"}, kBackToLevelMapButton) {}
};
