#pragma once
// The options opened from a level, as a selector menu over its rows: the three volumes, the screen
// setting (desktop only), the language, the restart prompt, whole pixels (desktop only), and last
// the way back to the level map. The frame rate has its slider only.
#include "core/PlatformManager.h"
#include "screens/OptionsMenuUIManager.h"

class InGameOptionsUIManager : public OptionsMenuUIManager<LayoutScreen::InGameOptions> {
 public:
  static constexpr const char* kBackRow = "Back";

  InGameOptionsUIManager() : OptionsMenuUIManager("InGameOptions", true) {}

  std::vector<std::string> Rows() const override {
    if (OnConsole()) return {kMasterVolumeRow, kMusicVolumeRow, kSFXVolumeRow, kLanguageRow, kPromptOnRestartRow, kBackRow};
    if (!OnDesktop()) {
      return {kMasterVolumeRow, kMusicVolumeRow, kSFXVolumeRow, kLanguageRow, kPromptOnRestartRow, kBackRow};
    }
    return {kMasterVolumeRow, kMusicVolumeRow, kSFXVolumeRow,      kScreenSettingRow,
            kLanguageRow,     kPromptOnRestartRow, kWholePixelsRow, kBackRow};
  }
  std::vector<std::string> HiddenRows() const override {
    if (OnConsole()) return {kScreenSettingRow, kWholePixelsRow, kFrameRateLine};
    if (!OnDesktop()) return {kScreenSettingRow, kWholePixelsRow};
    return {};
  }

 private:
  static bool OnConsole() { return HasFlag(PlatformManager::GetPlatform(), Platform::SWITCH); }
  static bool OnDesktop() { return HasFlag(PlatformManager::GetPlatform(), Platform::STANDALONE); }
};
