#pragma once
// The options opened from a level, as a selector menu over its rows: the three volumes, the screen
// setting (desktop only), the language, the restart prompt, and last the way back to the level map.
#include "core/PlatformManager.h"
#include "screens/SelectorMenuUIManager.h"

class InGameOptionsUIManager : public LayoutMenuUIManager<LayoutScreen::InGameOptions> {
 public:
  static constexpr const char* kScreenSettingRow = "ScreenSetting";
  static constexpr const char* kBackRow = "Back";

  InGameOptionsUIManager() : LayoutMenuUIManager("InGameOptions", {}, 0) {}

  std::vector<std::string> Rows() const override {
    if (OnConsole()) return {"MasterVolume", "MusicVolume", "SFXVolume", "Language", "PromptOnRestart", kBackRow};
    return {"MasterVolume", "MusicVolume", "SFXVolume", kScreenSettingRow, "Language", "PromptOnRestart", kBackRow};
  }
  std::vector<std::string> HiddenRows() const override {
    if (OnConsole()) return {kScreenSettingRow};
    return {};
  }

 private:
  static bool OnConsole() { return HasFlag(PlatformManager::GetPlatform(), Platform::SWITCH); }
};
