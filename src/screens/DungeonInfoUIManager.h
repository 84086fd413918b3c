#pragma once
// The dungeon information panel: one selectable (back), whose highlight only plays its idle loop.
#include "screens/SelectorMenuUIManager.h"

class DungeonInfoUIManager : public LayoutMenuUIManager<LayoutScreen::DungeonInfo> {
 public:
  DungeonInfoUIManager() : LayoutMenuUIManager("DungeonInfo", {"Back"}, 0) {}
};
