/*
 * Runs the settings panel over the level map. Entering binds the pointer handlers and the row
 * selector, each frame turns presses into row moves, value changes or one of three events, and
 * leaving unbinds everything and stores the settings. Whether the view is already visible tells a
 * fresh opening from a return.
 */
#include "flow/LevelMapOptionsStateAction.h"

#include "audio/GameAudioManager.h"
#include "core/InputButtonName.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"

void LevelMapOptionsStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  closeEvent = EventField("closeEvent");
  showCreditsEvent = EventField("showCreditsEvent");
  showQuitGameEvent = EventField("showQuitGameEvent");
  if (engine()) uiManager.Find(engine()->scene());
}

void LevelMapOptionsStateAction::OnEnter() {
  // Back from the credits or the quit prompt the view is still up and the selection stays.
  const bool visible = IsViewVisible("LevelMapOptions");
  LevelMapOptionsUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr;
  if (ui && IsStandalone()) hover_.Subscribe(*ui);
  if (ui && HasSelector()) {
    ui->SetInputHint(true);
    if (visible) {
      ui->RestartUISelectorAnimation();
    } else {
      ui->SetSelectorPosition(0, false);
    }
  }
  if (!IsSwitch()) {
    BindClick("LevelMapOptions", "Quit", [this] { TriggerShowQuitGameEvent(); });
    BindClick("LevelMapOptions", "AirBackground", [this] { TriggerCloseEvent(); });
    BindClick("LevelMapOptions", "Credits", [this] { TriggerShowCreditsEvent(); });
  }
  if (ui && !IsSwitch()) ui->BindSliderHandlers();
  // Only a fresh opening sets the sliders and shows the view; on a return both are left as they
  // were.
  if (!visible) {
    if (ui) ui->InitSliderValue();
    ShowView("LevelMapOptions");
  }
}

void LevelMapOptionsStateAction::OnUpdate() {
  // The method goes on after a close, so the moves below ask IsActive() again and the triggers do
  // so themselves.
  if (Pressed(InputButtonName::Back) || Pressed(InputButtonName::Options)) TriggerCloseEvent();
  LevelMapOptionsUIManager* ui = uiManager.get();
  if (!ui) return;
  if (Pressed(InputButtonName::Select)) {
    const int row = ui->GetCurrentSelectButtonIndex();
    if (IsStandalone()) {
      if (row == ui->IndexOfRow(LevelMapOptionsUIManager::kQuitRow)) TriggerShowQuitGameEvent();
      if (row == ui->IndexOfRow(LevelMapOptionsUIManager::kCreditsRow)) TriggerShowCreditsEvent();
    } else if (IsSwitch() && row == ui->GetReferenceRectTransformsCount() - 1) {
      // Here the credits are the last row: with five rows that is index 4.
      TriggerShowCreditsEvent();
    }
  }
  if (Pressed(InputButtonName::Vertical) && IsActive()) ui->MoveUISelectorByInput(Axis(InputButtonName::Vertical));
  if (Pressed(InputButtonName::Horizontal) && IsActive()) ui->TryToChangeSettingValue(Axis(InputButtonName::Horizontal));
}

void LevelMapOptionsStateAction::OnExit() {
  hover_.Unsubscribe();
  UnbindButtons();
  if (auto* ui = uiManager.get()) ui->UnbindSliderHandlers();
  if (LevelMapOptionsUIManager* ui = uiManager.get(); ui && HasSelector()) {
    ui->SetInputHint(false);
    ui->PauseUISelectorAnimation();
  }
  // Volumes reach the file only now; the other settings went to the save cache as they changed.
  if (GameAudioManager* audio = engine() ? GameAudioManager::Instance(&engine()->scene()) : nullptr) {
    audio->SaveAllVolumes();
  } else {
    // With no audio manager there are no volumes to save, but the cached settings must still reach
    // the file.
    SaveDataManager::StoreCachedDataToFile();
  }
}

void LevelMapOptionsStateAction::TriggerCloseEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  // Hidden here and not in OnExit, which also runs when the credits or the quit prompt open over
  // the options.
  HideView("LevelMapOptions");
  Fire(closeEvent);
}

void LevelMapOptionsStateAction::TriggerShowCreditsEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  Fire(showCreditsEvent);  // the options stay up under the panel
}

void LevelMapOptionsStateAction::TriggerShowQuitGameEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  Fire(showQuitGameEvent);
}
