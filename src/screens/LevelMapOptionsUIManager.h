#pragma once
// The options opened from the level map, as a selector menu over its rows: the three volumes, the
// screen setting, the language and whole pixels, then credits and quit on the desktop; the console
// has no screen settings and no quit row, and ends with credits. The frame rate has its slider only.
#include "core/PlatformManager.h"
#include "screens/OptionsMenuUIManager.h"

class LevelMapOptionsUIManager : public OptionsMenuUIManager<LayoutScreen::LevelMapOptions> {
 public:
  static constexpr const char* kCreditsRow = "Credits";
  static constexpr const char* kQuitRow = "Quit";

  LevelMapOptionsUIManager() : OptionsMenuUIManager("LevelMapOptions", false) {}

  std::vector<std::string> Rows() const override {
    if (OnConsole()) return {kMasterVolumeRow, kMusicVolumeRow, kSFXVolumeRow, kLanguageRow, kCreditsRow};
    if (!OnDesktop()) return {kMasterVolumeRow, kMusicVolumeRow, kSFXVolumeRow, kLanguageRow, kCreditsRow, kQuitRow};
    return {kMasterVolumeRow, kMusicVolumeRow, kSFXVolumeRow, kScreenSettingRow, kLanguageRow, kWholePixelsRow, kCreditsRow, kQuitRow};
  }
  std::vector<std::string> HiddenRows() const override {
    if (OnConsole()) return {kScreenSettingRow, kWholePixelsRow, kFrameRateLine, kQuitRow};
    if (!OnDesktop()) return {kScreenSettingRow, kWholePixelsRow};
    return {};
  }

 private:
  static bool OnConsole() { return HasFlag(PlatformManager::GetPlatform(), Platform::SWITCH); }
  static bool OnDesktop() { return HasFlag(PlatformManager::GetPlatform(), Platform::STANDALONE); }
};
