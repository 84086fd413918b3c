#pragma once
// The best solution panel's buttons as a selector menu: 0 replay, 1 back (chosen on entry), and its
// solution drawn as pictures, as many rows as the panel's "Detail" text holds.
#include <string>

#include "screens/SelectorMenuUIManager.h"

class BestDetailUIManager : public LayoutMenuUIManager<LayoutScreen::BestDetail> {
 public:
  static constexpr int kReplayButton = 0;
  static constexpr int kBackButton = 1;
  static constexpr int kLineHeight = 16;

  BestDetailUIManager() : LayoutMenuUIManager("BestDetail", {"Replay", "Back"}, kBackButton) {}

  // The solution's pictures into the "Detail" text (the count comes with its own token).
  void ShowBestActionsDetail(const std::string& actionsDetail);
  // How many pictures the "Detail" text holds.
  int PictureCapacity() const;
};
