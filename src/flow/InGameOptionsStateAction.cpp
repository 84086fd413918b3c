/*
 * Sets up the options screen on entry, feeds it polled input on each update and removes its
 * listeners on exit. Both ways out go through triggers that act only while this state is active,
 * so the first one in a frame wins and the other is ignored. The screen manager holds the rows and
 * sliders; this class decides when they are initialised, moved and saved.
 */
#include "flow/InGameOptionsStateAction.h"

#include "audio/GameAudioManager.h"
#include "core/InputButtonName.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"

void InGameOptionsStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  closeEvent = EventField("closeEvent");
  goLevelMapEvent = EventField("goLevelMapEvent");
  // The result is not needed yet; the look-up is simply made once before the first entry.
  if (engine()) uiManager.Find(engine()->scene());
}

void InGameOptionsStateAction::OnEnter() {
  // Read before ShowView changes it. A view that is already up keeps its selector row and slider
  // values, while a newly opened one starts at row 0 with fresh values.
  const bool visible = IsViewVisible("InGameOptions");
  InGameOptionsUIManager* ui = engine() ? uiManager.Find(engine()->scene()) : nullptr;
  if (ui && IsStandalone()) hover_.Subscribe(*ui);
  if (ui && HasSelector()) {
    ui->SetInputHint(true);
    if (!visible) ui->SetSelectorPosition(0, true);
  }
  if (!IsSwitch()) {
    BindClick("InGameOptions", "Back", [this] { TriggerGoLevelMapEvent(); });
    BindClick("InGameOptions", "AirBackground", [this] { TriggerCloseEvent(); });
  }
  if (ui && !IsSwitch()) ui->BindSliderHandlers();
  if (!visible) {
    if (ui) ui->InitSliderValue();
    ShowView("InGameOptions");
  }
}

void InGameOptionsStateAction::OnUpdate() {
  // Every rule is checked; the triggers ignore themselves once the state has been left.
  if (Pressed(InputButtonName::Back) || Pressed(InputButtonName::Options)) TriggerCloseEvent();
  InGameOptionsUIManager* ui = uiManager.get();
  if (!ui) return;
  // With five rows this is index 4, the row on which Select leaves for the level map.
  const int lastRow = ui->GetReferenceRectTransformsCount() - 1;
  if (Pressed(InputButtonName::Select) && HasSelector() && ui->GetCurrentSelectButtonIndex() == lastRow) TriggerGoLevelMapEvent();
  // The close or level map trigger above may have left the state in this same update, and the
  // selector must not move after that.
  if (Pressed(InputButtonName::Vertical) && IsActive()) ui->MoveUISelectorByInput(Axis(InputButtonName::Vertical));
  if (Pressed(InputButtonName::Horizontal) && IsActive()) ui->TryToChangeSettingValue(Axis(InputButtonName::Horizontal));
}

void InGameOptionsStateAction::OnExit() {
  hover_.Unsubscribe();
  UnbindButtons();
  if (auto* ui = uiManager.get()) ui->UnbindSliderHandlers();
  if (InGameOptionsUIManager* ui = uiManager.get(); ui && HasSelector()) {
    ui->SetInputHint(false);
    ui->PauseUISelectorAnimation();
  }
  // Volumes reach the file only now; the other settings went to the save cache as they changed.
  if (GameAudioManager* audio = engine() ? GameAudioManager::Instance(&engine()->scene()) : nullptr) {
    audio->SaveAllVolumes();
  } else {
    // Without an audio manager there are no volumes to collect, but the cached settings still have
    // to be written.
    SaveDataManager::StoreCachedDataToFile();
  }
}

void InGameOptionsStateAction::TriggerCloseEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  // OnExit does not hide the view, so closing has to do it here.
  HideView("InGameOptions");
  Fire(closeEvent);
}

void InGameOptionsStateAction::TriggerGoLevelMapEvent() {
  if (!IsActive()) return;
  PlayClickSound();
  Fire(goLevelMapEvent);  // closing the level hides the view
}
