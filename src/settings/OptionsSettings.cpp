/*
 * Connects an options view's sliders and value texts to the owners of the settings. BindSettings
 * comes first, since it finds the widgets and keeps the engine; InitSliderValue then fills them
 * and BindSliderHandlers subscribes to them. A change arrives either as a keyboard or pad step,
 * which starts from the current value and moves the slider silently, or as a slider notification,
 * which applies the value it carries. For volumes, screen setting, whole pixels and the restart
 * prompt, both paths meet in one shared method that updates the text and the owner.
 */
#include "settings/OptionsSettings.h"

#include <algorithm>
#include <string>

#include "audio/GameAudioManager.h"
#include "core/PlatformManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Localization.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"
#include "settings/PictureSettings.h"
#include "settings/SettingRules.h"

namespace {
// Either flag is enough. TryToChangeSettingOfRow uses this to hold back the rows that are not
// volumes.
bool KeyboardOrPad() {
  const Platform p = PlatformManager::GetPlatform();
  return HasFlag(p, Platform::STANDALONE) || HasFlag(p, Platform::SWITCH);
}

engine::Slider* SliderIn(const engine::UIView& view, const std::string& row) { return view.FindSlider(row + "/Slider"); }
engine::Text* ValueIn(const engine::UIView& view, const std::string& row) { return view.FindText(row + "/Value"); }

void SetKey(engine::Text* text, const char* key) {
  if (text) text->translationKey = key;
}
}  // namespace

// The subscribed lambdas capture this, so they must be gone before the object is.
OptionsSettings::~OptionsSettings() { UnbindSliderHandlers(); }

// Only looks the widgets up: it neither fills them nor subscribes to them. Old listeners are
// dropped first, because they belong to the sliders of the previous view.
void OptionsSettings::BindSettings(engine::Engine& engine, const engine::UIView& view) {
  UnbindSliderHandlers();
  engine_ = &engine;
  masterSlider = SliderIn(view, kMasterVolumeRow);
  musicSlider = SliderIn(view, kMusicVolumeRow);
  sfxSlider = SliderIn(view, kSFXVolumeRow);
  resolutionSlider = SliderIn(view, kScreenSettingRow);
  wholePixelsSlider = SliderIn(view, kWholePixelsRow);
  languageSlider = SliderIn(view, kLanguageRow);
  frameRateSlider = SliderIn(view, kFrameRateLine);
  // Without the prompt setting both of its pointers stay null, and the null checks elsewhere then
  // skip the row.
  promptOnRestartSlider = hasPromptOnRestart_ ? SliderIn(view, kPromptOnRestartRow) : nullptr;
  currentMasterVolumeText = ValueIn(view, kMasterVolumeRow);
  currentMusicVolumeText = ValueIn(view, kMusicVolumeRow);
  currentSFXVolumeText = ValueIn(view, kSFXVolumeRow);
  currentResolutionText = ValueIn(view, kScreenSettingRow);
  currentWholePixelsText = ValueIn(view, kWholePixelsRow);
  currentLanguageText = ValueIn(view, kLanguageRow);
  currentFrameRateText = ValueIn(view, kFrameRateLine);
  currentPromptOnRestartText = hasPromptOnRestart_ ? ValueIn(view, kPromptOnRestartRow) : nullptr;
  // The language's own name, in itself, whatever the language.
  SetKey(currentLanguageText, kLanguageNameKey);
}

// Drops the view's widgets but keeps engine_, so a later step still reaches the owners and merely
// has nothing to show.
void OptionsSettings::UnbindSettings() {
  UnbindSliderHandlers();
  masterSlider = musicSlider = sfxSlider = languageSlider = resolutionSlider = nullptr;
  wholePixelsSlider = frameRateSlider = promptOnRestartSlider = nullptr;
  currentMasterVolumeText = currentMusicVolumeText = currentSFXVolumeText = currentResolutionText = nullptr;
  currentWholePixelsText = currentLanguageText = currentFrameRateText = currentPromptOnRestartText = nullptr;
}

// ---- Opening the screen.

void OptionsSettings::InitSliderValue() {
  for (Bus bus : {Bus::Master, Bus::Music, Bus::SFX}) {
    const float v = VolumeOf(bus);
    if (engine::Slider* s = SliderOf(bus)) s->SetValueWithoutNotify(v);
    if (engine::Text* t = TextOf(bus)) t->text = std::to_string(GetConvertedVolumeNumber(v));
  }
  // These also refresh the cached fields (currentResolutionIndex, isPromptOnRestart,
  // isWholePixelsOnly) that later steps compare against, so a step taken before this would start
  // from the defaults.
  InitFrameRateValue();
  InitLanguageValue();
  if (hasPromptOnRestart_) InitPromptOnRestartValue();
  InitWholePixelsValue();
  InitResolutionValue();
}

void OptionsSettings::InitResolutionValue() {
  currentResolutionIndex = SaveDataManager::LoadScreenSettingData();
  if (resolutionSlider) resolutionSlider->SetValueWithoutNotify(static_cast<float>(currentResolutionIndex));
  UpdateCurrentResolutionText(currentResolutionIndex);
}

void OptionsSettings::InitFrameRateValue() {
  isHighFrameRate = SaveDataManager::LoadCurrentFrameRateData();
  if (frameRateSlider) frameRateSlider->SetValueWithoutNotify(isHighFrameRate ? 1.0f : 0.0f);
  UpdateCurrentFrameRateText(isHighFrameRate);
}

// The slider's positions are language indices: five languages give the range 0 to 4, and none or
// one gives 0 to 0. The range is set before the value, so that the index is placed in the range of
// the current list.
void OptionsSettings::InitLanguageValue() {
  if (!languageSlider || !engine_) return;
  const int n = static_cast<int>(engine_->localization().Languages().size());
  languageSlider->SetRange(0.0f, static_cast<float>(n > 1 ? n - 1 : 0));
  languageSlider->SetValueWithoutNotify(static_cast<float>(engine_->localization().GetCurrentLanguageIndex()));
}

void OptionsSettings::InitPromptOnRestartValue() {
  isPromptOnRestart = SaveDataManager::LoadCurrentPromptOnRestartData();
  if (promptOnRestartSlider) promptOnRestartSlider->SetValueWithoutNotify(isPromptOnRestart ? 1.0f : 0.0f);
  UpdateCurrentPromptOnRestartText(isPromptOnRestart);
}

void OptionsSettings::InitWholePixelsValue() {
  isWholePixelsOnly = PictureSettings::WholePixelsOnly();
  if (wholePixelsSlider) wholePixelsSlider->SetValueWithoutNotify(isWholePixelsOnly ? 1.0f : 0.0f);
  UpdateCurrentWholePixelsText(isWholePixelsOnly);
}

// ---- Keyboard and pad.

void OptionsSettings::TryToChangeSettingOfRow(std::string_view row, float inputValue) {
  const bool next = inputValue > 0.0f;
  // Volume rows are tested before the platform check, which is why they respond everywhere. They
  // take the raw input, as StepVolume reads its sign itself; an input of 0 counts as down here and
  // as previous below.
  if (row == kMasterVolumeRow) return ChangeMasterVolumeByOffset(inputValue);
  if (row == kMusicVolumeRow) return ChangeMusicVolumeByOffset(inputValue);
  if (row == kSFXVolumeRow) return ChangeSFXVolumeByOffset(inputValue);
  if (!KeyboardOrPad()) return;
  if (row == kScreenSettingRow) return ChangeResolution(next);
  if (row == kWholePixelsRow) return ChangeWholePixels(next);
  if (row == kLanguageRow) return ChangeLanguage(next);
  if (row == kPromptOnRestartRow && hasPromptOnRestart_) return ChangePromptOnRestart(next);
}

void OptionsSettings::ChangeMasterVolumeByOffset(float value) { ChangeVolumeByOffset(Bus::Master, value); }
void OptionsSettings::ChangeMusicVolumeByOffset(float value) { ChangeVolumeByOffset(Bus::Music, value); }
void OptionsSettings::ChangeSFXVolumeByOffset(float value) { ChangeVolumeByOffset(Bus::SFX, value); }

// Starts from the audio manager's volume, not from the slider. From 0.505 a press up gives 0.604,
// and the text goes from 50 to 60. With no audio manager the start is 1.0 every time, so repeated
// presses down all give 0.901.
void OptionsSettings::ChangeVolumeByOffset(Bus bus, float inputValue) {
  const float before = VolumeOf(bus);
  const float after = SettingRules::StepVolume(before, inputValue);
  if (!SettingRules::VolumeChanged(before, after)) return;  // at either end a press is silent
  // Set without notifying, or the slider's own handler would apply the volume a second time.
  if (engine::Slider* s = SliderOf(bus)) s->SetValueWithoutNotify(after);
  ApplyVolume(bus, after);
  GameAudioManager::PlayClickSound();
}

void OptionsSettings::ChangeResolution(bool toNextOne) {
  // A stored index outside 0 to 4 is pulled into range before the step. With 7, next gives 4 and
  // previous gives 3.
  const int from = std::clamp(currentResolutionIndex, 0, SettingRules::kFullScreenIndex);
  const int to = SettingRules::StepScreenSetting(from, toNextOne);
  // Compared with the unclamped field, so a press at an end still repairs an index that was out of
  // range, while an index already at that end stays silent.
  if (to == currentResolutionIndex) return;
  GameAudioManager::PlayClickSound();
  // The field must be set before ApplyResolution, which shows, saves and applies the field and
  // takes no argument.
  currentResolutionIndex = to;
  if (resolutionSlider) resolutionSlider->SetValueWithoutNotify(static_cast<float>(to));
  ApplyResolution();
}

void OptionsSettings::ChangeLanguage(bool toNextOne) {
  if (!engine_) return;
  bool hasSwitched = false;
  // The service reports through hasSwitched whether the language changed; if it did not, there is
  // no sound and the slider stays.
  engine_->localization().SwitchLanguage(toNextOne, false, hasSwitched);
  if (!hasSwitched) return;
  GameAudioManager::PlayClickSound();
  // The index is read back from the service, since the step itself only knows a direction.
  if (languageSlider) languageSlider->SetValueWithoutNotify(static_cast<float>(engine_->localization().GetCurrentLanguageIndex()));
}

// The direction is also the new value: next means on and previous means off, so pressing the same
// way twice does nothing the second time.
void OptionsSettings::ChangePromptOnRestart(bool toNextOne) {
  if (isPromptOnRestart == toNextOne) return;
  isPromptOnRestart = toNextOne;
  GameAudioManager::PlayClickSound();
  if (promptOnRestartSlider) promptOnRestartSlider->SetValueWithoutNotify(toNextOne ? 1.0f : 0.0f);
  ApplyPromptOnRestart();
}

// Works like the prompt's step, but leaves isWholePixelsOnly to the int overload, which sets it.
void OptionsSettings::ChangeWholePixels(bool toNextOne) {
  if (isWholePixelsOnly == toNextOne) return;
  GameAudioManager::PlayClickSound();
  if (wholePixelsSlider) wholePixelsSlider->SetValueWithoutNotify(toNextOne ? 1.0f : 0.0f);
  // The argument must be an int. Passing the bool would pick this same overload again, and as the
  // field has not changed yet, the call would recurse without end.
  ChangeWholePixels(toNextOne ? 1 : 0);
}

// ---- Sliders.

void OptionsSettings::ChangeMasterVolumeBySlider(float value) { ApplyVolume(Bus::Master, value); }
void OptionsSettings::ChangeMusicVolumeBySlider(float value) { ApplyVolume(Bus::Music, value); }
void OptionsSettings::ChangeSFXVolumeBySlider(float value) { ApplyVolume(Bus::SFX, value); }
// SliderIndex returns an int, which selects the overload that takes an index and not the one that
// takes a direction.
void OptionsSettings::ChangeLanguageBySlider(float value) { ChangeLanguage(SettingRules::SliderIndex(value)); }
void OptionsSettings::ChangeResolutionBySlider(float value) { ChangeResolution(SettingRules::SliderIndex(value)); }
void OptionsSettings::ChangeWholePixelsBySlider(float value) {
  // The sound is played here because ChangeWholePixels(int) is also called by the keyboard step,
  // which plays its own.
  GameAudioManager::PlayClickSound();
  ChangeWholePixels(SettingRules::SliderIndex(value));
}
void OptionsSettings::ChangeFrameRateBySlider(float value) { ChangeFrameRate(SettingRules::SliderIndex(value)); }
void OptionsSettings::ChangePromptOnRestartBySlider(float value) { ChangePromptOnRestart(SettingRules::SliderIndex(value)); }

void OptionsSettings::ChangeLanguage(int index) {
  if (engine_) engine_->localization().SwitchLanguage(index);
  GameAudioManager::PlayClickSound();
}

// Takes the index as given, with no comparison to the old one, so a notification with the same
// value saves and sounds again.
void OptionsSettings::ChangeResolution(int index) {
  currentResolutionIndex = index;
  ApplyResolution();
  GameAudioManager::PlayClickSound();
}

// Index 1 is high and any other index is low. Reached only from the slider, as
// TryToChangeSettingOfRow has no case for this setting. The choice is saved even when there is no
// game manager to apply it to.
void OptionsSettings::ChangeFrameRate(int index) {
  isHighFrameRate = index == 1;
  UpdateCurrentFrameRateText(isHighFrameRate);
  SaveDataManager::SaveCurrentFrameRateData(isHighFrameRate);
  if (GameManager* gm = engine_ ? GameManager::Instance(&engine_->scene()) : nullptr) gm->SetFrameRate(isHighFrameRate);
  GameAudioManager::PlayClickSound();
}

void OptionsSettings::ChangePromptOnRestart(int index) {
  isPromptOnRestart = index == 1;
  ApplyPromptOnRestart();
  GameAudioManager::PlayClickSound();
}

// Shared by the step and the slider. The new value is passed on even when it equals the old one;
// SetWholePixelsOnly decides whether listeners are told.
void OptionsSettings::ChangeWholePixels(int index) {
  isWholePixelsOnly = index == 1;
  UpdateCurrentWholePixelsText(isWholePixelsOnly);
  PictureSettings::SetWholePixelsOnly(isWholePixelsOnly);
}

// Subscribes one member function and records what is needed to undo it. The object is captured by
// address, so it must not move or die while the listener is in place.
void OptionsSettings::Listen(engine::Slider* slider, void (OptionsSettings::*handler)(float)) {
  if (!slider) return;
  const engine::EventToken token = slider->OnValueChanged.Subscribe([this, handler](float v) { (this->*handler)(v); });
  // The ObjectRef is kept beside the raw pointer so that unbinding can tell whether the slider's
  // object still exists.
  listeners_.push_back({engine::ObjectRef(&slider->gameObject()), slider, token});
}

// Unbinding first keeps a second call from subscribing twice, which would run each handler twice
// for one change. Sliders the view lacks are null and Listen skips them.
void OptionsSettings::BindSliderHandlers() {
  UnbindSliderHandlers();
  Listen(masterSlider, &OptionsSettings::ChangeMasterVolumeBySlider);
  Listen(musicSlider, &OptionsSettings::ChangeMusicVolumeBySlider);
  Listen(sfxSlider, &OptionsSettings::ChangeSFXVolumeBySlider);
  Listen(languageSlider, &OptionsSettings::ChangeLanguageBySlider);
  Listen(resolutionSlider, &OptionsSettings::ChangeResolutionBySlider);
  Listen(wholePixelsSlider, &OptionsSettings::ChangeWholePixelsBySlider);
  Listen(promptOnRestartSlider, &OptionsSettings::ChangePromptOnRestartBySlider);
  Listen(frameRateSlider, &OptionsSettings::ChangeFrameRateBySlider);
}

// May be called repeatedly: the list is empty after the first call.
void OptionsSettings::UnbindSliderHandlers() {
  for (const Listener& l : listeners_) {
    // The slider pointer is used only while its object is alive; after a scene change it may
    // dangle.
    if (l.owner.get()) l.slider->OnValueChanged.Unsubscribe(l.token);
  }
  listeners_.clear();
}

// ---- Texts.

void OptionsSettings::UpdateMasterVolumeText(float value) {
  if (currentMasterVolumeText) currentMasterVolumeText->text = std::to_string(GetConvertedVolumeNumber(value));
}
void OptionsSettings::UpdateMusicVolumeText(float value) {
  if (currentMusicVolumeText) currentMusicVolumeText->text = std::to_string(GetConvertedVolumeNumber(value));
}
void OptionsSettings::UpdateSFXVolumeText(float value) {
  if (currentSFXVolumeText) currentSFXVolumeText->text = std::to_string(GetConvertedVolumeNumber(value));
}

// Full screen shows a translated label, while a window shows literal text: index 2 gives "X3". A
// negative index gives an empty text.
void OptionsSettings::UpdateCurrentResolutionText(int index) {
  if (!currentResolutionText) return;
  if (index > 3) {
    currentResolutionText->translationKey = SettingRules::kFullScreenKey;
  } else {
    // The key left from full screen is removed, so the text no longer carries both a key and a
    // literal.
    currentResolutionText->translationKey.clear();
    currentResolutionText->text = SettingRules::ScreenSettingText(index);
  }
}

void OptionsSettings::UpdateCurrentFrameRateText(bool isHigh) { SetKey(currentFrameRateText, SettingRules::FrameRateKey(isHigh)); }
void OptionsSettings::UpdateCurrentPromptOnRestartText(bool isOn) { SetKey(currentPromptOnRestartText, SettingRules::OnOffKey(isOn)); }
void OptionsSettings::UpdateCurrentWholePixelsText(bool isOn) { SetKey(currentWholePixelsText, SettingRules::OnOffKey(isOn)); }

int OptionsSettings::GetConvertedVolumeNumber(float input) { return SettingRules::GetConvertedVolumeNumber(input); }

// ---- Owners.

float OptionsSettings::VolumeOf(Bus bus) const {
  const GameAudioManager* audio = engine_ ? GameAudioManager::Instance(&engine_->scene()) : nullptr;
  if (!audio) return 1.0f;
  switch (bus) {
    case Bus::Master: return audio->GetMasterVolume();
    case Bus::Music: return audio->GetMusicVolume();
    case Bus::SFX: return audio->GetSFXVolume();
  }
  return 1.0f;
}

// Does not save. The text follows the value passed in, even when no audio manager takes it.
void OptionsSettings::ApplyVolume(Bus bus, float value) {
  if (GameAudioManager* audio = engine_ ? GameAudioManager::Instance(&engine_->scene()) : nullptr) {
    switch (bus) {
      case Bus::Master: audio->SetMasterVolume(value); break;
      case Bus::Music: audio->SetMusicVolume(value); break;
      case Bus::SFX: audio->SetSFXVolume(value); break;
    }
  }
  if (engine::Text* t = TextOf(bus)) t->text = std::to_string(GetConvertedVolumeNumber(value));
}

engine::Slider* OptionsSettings::SliderOf(Bus bus) const {
  return bus == Bus::Master ? masterSlider : bus == Bus::Music ? musicSlider : sfxSlider;
}

engine::Text* OptionsSettings::TextOf(Bus bus) const {
  return bus == Bus::Master ? currentMasterVolumeText : bus == Bus::Music ? currentMusicVolumeText : currentSFXVolumeText;
}

// Expects currentResolutionIndex to be set already. The index is saved whether or not a game
// manager is there to apply it.
void OptionsSettings::ApplyResolution() {
  UpdateCurrentResolutionText(currentResolutionIndex);
  SaveDataManager::SaveScreenSettingData(currentResolutionIndex);
  if (GameManager* gm = engine_ ? GameManager::Instance(&engine_->scene()) : nullptr) gm->SetScreenSetting(currentResolutionIndex);
}

// Expects isPromptOnRestart to be set already; the game manager keeps its own copy, which must be
// updated too.
void OptionsSettings::ApplyPromptOnRestart() {
  SaveDataManager::SaveCurrentPromptOnRestartData(isPromptOnRestart);
  UpdateCurrentPromptOnRestartText(isPromptOnRestart);
  if (GameManager* gm = engine_ ? GameManager::Instance(&engine_->scene()) : nullptr) gm->isPromptOnRestart = isPromptOnRestart;
}
