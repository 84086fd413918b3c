#pragma once
// The settings side of an options screen: its sliders and value texts, the values it shows, one step
// of keyboard or pad input on a setting's row, and the sliders' handlers. Each change takes effect at
// once through its owner (the audio manager, the game manager, the localization service, the
// picture setting); all but the volumes are saved into the save cache at every change, the volumes
// when the screen is left.
//
// Bound by names to a view whose setting rows each hold a "Slider" and a "Value" text:
// "MasterVolume", "MusicVolume", "SFXVolume", "ScreenSetting", "WholePixels", "Language",
// "PromptOnRestart" (in-game only) and "FrameRate" (a slider alone, no row of the selector).
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace engine {
class Engine;
class Slider;
class Text;
class UIView;
}  // namespace engine

class OptionsSettings {
 public:
  static constexpr const char* kMasterVolumeRow = "MasterVolume";
  static constexpr const char* kMusicVolumeRow = "MusicVolume";
  static constexpr const char* kSFXVolumeRow = "SFXVolume";
  static constexpr const char* kScreenSettingRow = "ScreenSetting";
  static constexpr const char* kWholePixelsRow = "WholePixels";
  static constexpr const char* kLanguageRow = "Language";
  static constexpr const char* kPromptOnRestartRow = "PromptOnRestart";
  static constexpr const char* kFrameRateLine = "FrameRate";
  static constexpr const char* kLanguageNameKey = "LanguageName";

  explicit OptionsSettings(bool withPromptOnRestart) : hasPromptOnRestart_(withPromptOnRestart) {}
  virtual ~OptionsSettings();

  engine::Slider* masterSlider = nullptr;
  engine::Slider* musicSlider = nullptr;
  engine::Slider* sfxSlider = nullptr;
  engine::Slider* languageSlider = nullptr;
  engine::Slider* resolutionSlider = nullptr;
  engine::Slider* wholePixelsSlider = nullptr;
  engine::Slider* frameRateSlider = nullptr;
  engine::Slider* promptOnRestartSlider = nullptr;
  engine::Text* currentMasterVolumeText = nullptr;
  engine::Text* currentMusicVolumeText = nullptr;
  engine::Text* currentSFXVolumeText = nullptr;
  engine::Text* currentResolutionText = nullptr;
  engine::Text* currentWholePixelsText = nullptr;
  engine::Text* currentLanguageText = nullptr;
  engine::Text* currentFrameRateText = nullptr;
  engine::Text* currentPromptOnRestartText = nullptr;

  int currentResolutionIndex = 4;
  bool isHighFrameRate = true;
  bool isPromptOnRestart = false;
  bool isWholePixelsOnly = false;
  float volumeOffset = 0.099f;

  // Finds the sliders and texts of the view (a missing one is simply not used).
  void BindSettings(engine::Engine& engine, const engine::UIView& view);
  void UnbindSettings();

  // Reads every value from its owner and shows it; sliders are set without notifying, so opening a
  // screen changes nothing and plays nothing.
  void InitSliderValue();
  void InitResolutionValue();
  void InitFrameRateValue();
  void InitLanguageValue();
  void InitPromptOnRestartValue();
  void InitWholePixelsValue();

  // One "Horizontal" press on the setting row of that name (next: inputValue > 0); other rows do
  // nothing. On phones only the volume rows respond.
  void TryToChangeSettingOfRow(std::string_view row, float inputValue);

  // The sliders' value-changed listeners, bound while the screen's state is active.
  void BindSliderHandlers();
  void UnbindSliderHandlers();

  // Slider handlers: the value applies whatever it was before.
  void ChangeMasterVolumeBySlider(float value);
  void ChangeMusicVolumeBySlider(float value);
  void ChangeSFXVolumeBySlider(float value);
  void ChangeLanguageBySlider(float value);
  void ChangeResolutionBySlider(float value);
  void ChangeWholePixelsBySlider(float value);
  void ChangeFrameRateBySlider(float value);
  void ChangePromptOnRestartBySlider(float value);

  // Steps.
  void ChangeMasterVolumeByOffset(float value);
  void ChangeMusicVolumeByOffset(float value);
  void ChangeSFXVolumeByOffset(float value);
  void ChangeResolution(bool toNextOne);
  void ChangeResolution(int index);
  void ChangeLanguage(bool toNextOne);
  void ChangeLanguage(int index);
  void ChangeFrameRate(int index);
  void ChangePromptOnRestart(bool toNextOne);
  void ChangePromptOnRestart(int index);
  void ChangeWholePixels(bool toNextOne);
  void ChangeWholePixels(int index);

  void UpdateMasterVolumeText(float value);
  void UpdateMusicVolumeText(float value);
  void UpdateSFXVolumeText(float value);
  void UpdateCurrentResolutionText(int index);
  void UpdateCurrentFrameRateText(bool isHigh);
  void UpdateCurrentPromptOnRestartText(bool isOn);
  void UpdateCurrentWholePixelsText(bool isOn);
  static int GetConvertedVolumeNumber(float input);

 private:
  enum class Bus { Master, Music, SFX };
  void ChangeVolumeByOffset(Bus bus, float inputValue);
  void ApplyVolume(Bus bus, float value);
  float VolumeOf(Bus bus) const;
  engine::Slider* SliderOf(Bus bus) const;
  engine::Text* TextOf(Bus bus) const;
  void ApplyResolution();
  void ApplyPromptOnRestart();
  void Listen(engine::Slider* slider, void (OptionsSettings::*handler)(float));

  struct Listener {
    engine::ObjectRef owner;  // the slider's object: gone with the scene, then nothing to undo
    engine::Slider* slider = nullptr;
    engine::EventToken token = 0;
  };
  bool hasPromptOnRestart_ = false;
  engine::Engine* engine_ = nullptr;
  std::vector<Listener> listeners_;
};
