/*
 * Keeps one selected grid index with the level under it, and lets pointer and keys act on both.
 * Hovered cells and arrow moves go through SetSelectorInfo to ApplySelection, which moves the
 * frame and tells the listeners. A click or the select key ends in SelectLevel, which saves the
 * index, makes the level current and fires the load event. OnEnter subscribes to static cell
 * events, so OnExit has to drop the same tokens, or the map would go on reacting while another
 * state is active.
 */
#include "flow/LevelMapStateAction.h"

#include <algorithm>

#include "audio/GameAudioManager.h"
#include "core/InputButtonName.h"
#include "flow/TurnInput.h"
#include "levelmap/CameraMovementController.h"
#include "levelmap/Level.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapUIManager.h"
#include "levelmap/LevelMapManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"

namespace {
// Seconds a direction is held before the first repeat, and below it the gap between later ones:
// moves come at the press, then at about 0.2, 0.3 and 0.4 s.
constexpr float kFirstRepeat = 0.2f;
constexpr float kNextRepeat = 0.1f;

// Null counts as not locked, so ApplySelection can ask this for an index outside the grid.
bool IsSecretShownLocked(const Level* l) { return l && l->type == LevelType::Secret && l->isShow && !l->isUnlock; }
}  // namespace

void LevelMapStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  showLevelMapOptionsEvent = EventField("showLevelMapOptionsEvent");
  loadLevelEvent = EventField("loadLevelEvent");
  showDungeonInfoEvent = EventField("showDungeonInfoEvent");
  showQuitGameEvent = EventField("showQuitGameEvent");
  showUnlockInfoEvent = EventField("showUnlockInfoEvent");
  if (engine()) uiManager = engine()->scene().FindObjectOfType<LevelMapUIManager>();
  // The saved selection is applied even when it is slot 0.
  ApplySelection(SaveDataManager::LoadLastLevelIndex());
  if (uiManager) uiManager->StartLevelSelectorFeatherTween();
}

LevelMapManager* LevelMapStateAction::Map() const {
  return engine() ? LevelMapManager::Instance(&engine()->scene()) : LevelMapManager::Instance();
}

void LevelMapStateAction::OnEnter() {
  mouseOver_ = LevelCell::MouseOverAction.Subscribe([this](int index, bool playSound) { SetSelectorInfo(index, playSound); });
  mouseClick_ = LevelCell::MouseClickAction.Subscribe([this](int index) { SelectLevel(index); });
  lockedClick_ = LevelCell::LockedClickAction.Subscribe([this](int) { Fire(showUnlockInfoEvent); });
  CameraMovementController::EnableDragInputAction.Invoke(true);
  if (!IsViewVisible("LevelMap")) ShowView("LevelMap");
  if (!lastSelectLevel) ApplySelection(lastSelectLevelIndex);  // the catalogue may have come after creation
  if (uiManager) {
    uiManager->RestarSelectorAnimation();
    uiManager->SetInputHint(true);
  }
  // The air wall and the two buttons are for the other platforms only; OnExit splits at the same
  // point and has to keep matching.
  if (IsSwitch()) return;
  if (uiManager) uiManager->EnableAirWall(false);
  BindClick("LevelMap", "Options", [this] { TriggerShowLevelMapOptionsEvent(); });
  BindClick("LevelMap", "Info", [this] { TriggerShowDungeonInfoEvent(); });
}

void LevelMapStateAction::OnExit() {
  LevelCell::MouseOverAction.Unsubscribe(mouseOver_);
  LevelCell::MouseClickAction.Unsubscribe(mouseClick_);
  LevelCell::LockedClickAction.Unsubscribe(lockedClick_);
  CameraMovementController::EnableDragInputAction.Invoke(false);
  HideCrownRequireHinterAction.Invoke();
  // uiManager is a plain pointer, so before it is used the scene is asked whether such a screen is
  // still there.
  if (!uiManager || !engine() || !engine()->scene().FindObjectOfType<LevelMapUIManager>()) {
    UnbindButtons();
    return;  // the scene is closing
  }
  uiManager->PauseSelectorAnimation();
  uiManager->HideSecretLevelUnlockInfo();
  uiManager->SetInputHint(false);
  if (IsSwitch()) return;
  uiManager->ResetSelector();
  uiManager->EnableAirWall(true);
  UnbindButtons();
}

void LevelMapStateAction::OnUpdate() {
  // Each branch that acts returns, so a frame gives at most one event or one move, and horizontal
  // wins when both axes are held.
  if (Pressed(InputButtonName::Back)) {
    TriggerShowQuitGameEvent();
    return;
  }
  if (Pressed(InputButtonName::Info)) {
    TriggerShowDungeonInfoEvent();
    return;
  }
  if (!HasSelector() || !playerInput) return;  // touch platforms use the cells and the buttons
  const engine::InputService& in = *playerInput;
  // Letting go of either axis restores the long first delay for the next hold; nothing else is
  // read in that frame.
  if (in.GetButtonUp(0, InputButtonName::Horizontal) || in.GetButtonUp(0, InputButtonName::Vertical)) {
    arrowInputInterval = kFirstRepeat;
    arrowPressDuration = 0.0f;
    return;
  }
  if (Held(InputButtonName::Horizontal)) {
    if (RepeatDue(InputButtonName::Horizontal)) MoveSelectorByArrowKeys(Axis(InputButtonName::Horizontal), 0.0f);
    return;
  }
  if (Held(InputButtonName::Vertical)) {
    if (RepeatDue(InputButtonName::Vertical)) MoveSelectorByArrowKeys(0.0f, Axis(InputButtonName::Vertical));
    return;
  }
  const float wheel = TurnInput::WheelAxis(in);
  if (wheel != 0.0f) {
    MoveSelectorByArrowKeys(0.0f, wheel);
    return;
  }
  if (Pressed(InputButtonName::Select)) SelectCurrent();
}

// A fresh press moves at once; after that the held time adds up. With frames of 0.06 s the first
// repeat comes on the fourth frame (0.24 s), the next ones every second frame (0.12 s). The
// surplus is dropped, as the sum restarts at zero.
bool LevelMapStateAction::RepeatDue(const std::string& action) {
  if (Pressed(action)) return true;
  arrowPressDuration += static_cast<float>(engine() ? engine()->clock().DeltaTime() : 0.0);
  if (arrowPressDuration < arrowInputInterval) return false;
  arrowInputInterval = kNextRepeat;
  arrowPressDuration = 0.0f;
  return true;
}

// The level under the frame decides: an unlocked one is entered, a shown but locked secret brings
// up its crown hint, and one locked behind two or more levels shakes and asks for the explanation.
// Empty slots and levels with a single requirement do nothing.
void LevelMapStateAction::SelectCurrent() {
  const Level* l = lastSelectLevel;
  if (!l) return;
  if (l->occupy && l->isUnlock) {
    HideCrownRequireHinterAction.Invoke();
    SelectLevel(lastSelectLevelIndex);
    return;
  }
  if (IsSecretShownLocked(l)) {
    const LevelMapManager* map = Map();
    int secretIndex = 0;
    if (map) {
      const auto it = std::find(map->secretLevelList.begin(), map->secretLevelList.end(), l);
      // The hint takes the place among the secret levels, not the grid index: the third secret
      // gives 2.
      secretIndex = static_cast<int>(it - map->secretLevelList.begin());
    }
    ShowCrownRequireHinterAction.Invoke(secretIndex);
    ShakeLock();
    return;
  }
  if (l->occupy && l->isShow && !l->isUnlock && l->levelsRequire.size() > 1) {
    HideCrownRequireHinterAction.Invoke();
    ShakeLock();
    GameAudioManager::PlayHintMessageSound();
    Fire(showUnlockInfoEvent);
  }
}

// A nonzero X wins over Y, and a positive Y goes up, which lowers the index by one row. The edges
// do not wrap: from index 0, left and up change nothing.
void LevelMapStateAction::MoveSelectorByArrowKeys(float directionX, float directionY) {
  const int i = lastSelectLevelIndex;
  int next = i;
  if (directionX > 0) {
    if (GridColumn(i) == kLevelMapColumns - 1) return;
    next = i + 1;
  } else if (directionX < 0) {
    if (GridColumn(i) == 0) return;
    next = i - 1;
  } else if (directionY > 0) {
    if (i < kLevelMapColumns) return;
    next = i - kLevelMapColumns;
  } else {
    const LevelMapManager* map = Map();
    // The row limit is checked before the step, so the frame can reach that row but not pass it:
    // with a limit of 2 it goes from row 1 to row 2 and stops there.
    if (!map || GridRow(i) >= map->unlockLevelMapLine) return;
    next = i + kLevelMapColumns;
  }
  SetSelectorInfo(next, true);
  // Only key and wheel moves ask the camera to follow; a hover calls SetSelectorInfo directly and
  // leaves the map where it is.
  if (uiManager) CameraMovementController::MoveToUISelectorPositionAction.Invoke(uiManager->GetSelectorPositionY());
}

void LevelMapStateAction::ShakeLock() {
  if (LevelMapManager* map = Map()) {
    if (LevelCell* cell = map->Cell(lastSelectLevelIndex)) cell->ShakeLockSprite();
  }
}

// The index already selected stops here and raises no event; code that must refresh the same index
// calls ApplySelection itself, as OnCreated and OnEnter do.
void LevelMapStateAction::SetSelectorInfo(int index, bool /*playSound*/) {
  // Moving the selection is silent, whatever the caller asks.
  if (index == lastSelectLevelIndex) return;
  ApplySelection(index);
}

// The index is kept even when the map has no level for it yet, so OnEnter can resolve it later;
// until then lastSelectLevel is null.
void LevelMapStateAction::ApplySelection(int index) {
  lastSelectLevelIndex = index;
  const LevelMapManager* map = Map();
  lastSelectLevel = map && map->levelList.Contains(index) ? &map->levelList[static_cast<std::size_t>(index)] : nullptr;
  if (uiManager) {
    uiManager->SetLevelSelectorPosition(index);
    if (lastSelectLevel && lastSelectLevel->occupy && lastSelectLevel->isShow) {
      uiManager->StartLevelSelectorFeatherTween();
    } else {
      uiManager->HideLevelSelectorFeather();
    }
  }
  // The crown hint may stay only while the frame is on a shown, locked secret; a move to any other
  // slot takes it down.
  if (!IsSecretShownLocked(lastSelectLevel)) HideCrownRequireHinterAction.Invoke();
  SelectionChangedAction.Invoke(index);
}

// Makes no lock check of its own; SelectCurrent tests the level before calling. The index is saved
// and the level made current before the event, because the loading that follows opens the current
// level.
void LevelMapStateAction::SelectLevel(int index) {
  PlayClickSound();
  SaveDataManager::SaveLastLevelIndex(index);
  if (GameManager* gm = Manager()) gm->SetCurrentLevel(index);
  Fire(loadLevelEvent);
}

void LevelMapStateAction::TriggerShowLevelMapOptionsEvent() {
  PlayClickSound();
  Fire(showLevelMapOptionsEvent);
}

void LevelMapStateAction::TriggerShowDungeonInfoEvent() {
  PlayClickSound();
  Fire(showDungeonInfoEvent);
}

void LevelMapStateAction::TriggerShowQuitGameEvent() {
  PlayClickSound();
  Fire(showQuitGameEvent);
}
