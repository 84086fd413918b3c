#pragma once
// The credits panel: on keyboard and pad the highlight rests on the back button (the link buttons are
// for the pointer only) and plays its idle loop.
#include "screens/SelectorMenuUIManager.h"

class CreditsUIManager : public LayoutMenuUIManager<LayoutScreen::Credits> {
 public:
  CreditsUIManager() : LayoutMenuUIManager("Credits", {"Back"}, 0) {}
};
