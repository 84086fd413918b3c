#pragma once
// The options opened from the level map, as a selector menu over its rows: the three volumes, the
// screen setting and the language, then credits (5) and quit (6) on the desktop; the console has no
// screen setting and no quit row, and ends with credits.
#include "core/PlatformManager.h"
#include "screens/SelectorMenuUIManager.h"

class LevelMapOptionsUIManager : public LayoutMenuUIManager<LayoutScreen::LevelMapOptions> {
 public:
  static constexpr const char* kScreenSettingRow = "ScreenSetting";
  static constexpr const char* kCreditsRow = "Credits";
  static constexpr const char* kQuitRow = "Quit";

  LevelMapOptionsUIManager() : LayoutMenuUIManager("LevelMapOptions", {}, 0) {}

  std::vector<std::string> Rows() const override {
    if (OnConsole()) return {"MasterVolume", "MusicVolume", "SFXVolume", "Language", kCreditsRow};
    return {"MasterVolume", "MusicVolume", "SFXVolume", kScreenSettingRow, "Language", kCreditsRow, kQuitRow};
  }
  std::vector<std::string> HiddenRows() const override {
    if (OnConsole()) return {kScreenSettingRow, kQuitRow};
    return {};
  }

 private:
  static bool OnConsole() { return HasFlag(PlatformManager::GetPlatform(), Platform::SWITCH); }
};
