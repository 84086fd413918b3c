/*
 * Waits for the player's next move and turns it into an event or a call on the game manager. A
 * direction is stored in GameManager::ExecuteInAction and goInActionEvent is fired, so that
 * InActionStateAction runs it on entry; equipment switches are called directly from here. On entry
 * a replay goes straight on to its next step, and otherwise the input buffered during the last
 * action is carried out. Undo by a held pointer keeps its timing in isKeepUndo, timePassed and
 * lastTime, which entry and exit leave alone so that a hold can outlast the state.
 */
#include "flow/InGameStateAction.h"

#include "audio/GameAudioManager.h"
#include "core/InputButtonName.h"
#include "core/LevelNames.h"
#include "core/PlatformManager.h"
#include "flow/FlowContext.h"
#include "flow/TurnInput.h"
#include "levelmap/Level.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StateMachine.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"
#include "screens/InGameUIManager.h"
#include "dungeon/TutorialGate.h"

namespace {
using TurnInput::kPlayer;
// Input hint alpha set when a screen is opened over the level; OnEnter brings it back to 1.
constexpr float kHalfHint = 0.5f;
// A new pointer press starts timePassed at 0, so a value below this marks the press itself, which
// undoes without waiting.
constexpr float kFirstPressWindow = 0.01f;
// Re-entering the button with it held resumes repeating after the rest of the 0.4 s.
constexpr float kReenterTimePassed = 0.1f;

bool HasHintKeys(Platform p) { return HasFlag(p, Platform::STANDALONE) || HasFlag(p, Platform::SWITCH); }
bool HasPointer(Platform p) { return !HasFlag(p, Platform::SWITCH); }
}  // namespace

void InGameStateAction::OnCreated() {
  FlowStateAction::OnCreated();
  showInGameOptionsEvent = EventField("showInGameOptionsEvent");
  showBestDetailEvent = EventField("showBestDetailEvent");
  showAskRestartEvent = EventField("showAskRestartEvent");
  goInActionEvent = EventField("goInActionEvent");
  goUndoEvent = EventField("goUndoEvent");
  goLevelMapEvent = EventField("goLevelMapEvent");
  goRestartEvent = EventField("goRestartEvent");
  keepUndoTriggerTime = FloatField("keepUndoTriggerTime", keepUndoTriggerTime);
}

// Unscaled time keeps the undo repeat independent of the game's time scale. Without an engine no
// time passes.
float InGameStateAction::Now() const { return engine() ? static_cast<float>(engine()->clock().UnscaledTime()) : 0.0f; }

void InGameStateAction::OnEnter() {
  const Platform platform = PlatformManager::GetPlatform();
  if (HasHintKeys(platform)) TryToSetInputHintAlpha(1.0f);
  if (HasPointer(platform) && playerInput && !swipeSubscribed_) {
    swipeToken_ = playerInput->OnSwipe.Subscribe([this](engine::Vec2 v) { TriggerDirectionInput(TurnInput::SwipeToDirection(v)); });
    swipeSubscribed_ = true;
  }
  if (HasPointer(platform)) {
    // The level takes touches again while this state waits for the next action.
    if (InGameUIManager* screen = Screen()) screen->SetAirWall(false, false);
    BindScreenButtons();
  }
  GameManager* gm = Manager();
  if (!gm) return;
  gm->lastViewName = UIViewName::InGame;

  // The count of 0 limits both hints to entries with no recorded action.
  const int counts = HistoryManager::GetActionCounts();
  if (counts == 0 && LevelNames::IsFirst(gm->CurrentLevelName())) TutorialGate::ShowAction(0);
  if (counts == 0 && LevelNames::IsSecond(gm->CurrentLevelName())) OnLevel2HintRequested.Invoke();

  if (gm->IsOnReplay()) {
    // Checked before the next step is stored, so a press in this frame ends the replay and the
    // state stays to wait for the player.
    if (playerInput && playerInput->GetButtonDown(kPlayer, InputButtonName::StopReplay)) {
      gm->SetIsOnReplay(false);
      return;
    }
    // A replay does not wait for input: each entry stores one step and leaves again at once.
    GameManager::ExecuteInAction = [gm] { gm->ExecuteAutoRun(); };
    Fire(goInActionEvent);
    return;
  }
  CarryOutBufferedInput(*gm);
}

void InGameStateAction::CarryOutBufferedInput(GameManager& gm) {
  InputBuffer& buffer = gm.inputBuffer;
  switch (buffer.bufferInputType) {
    case BufferInputType::SwitchEquipDirectly:
      // The equipment is read after this call, which relies on Clear leaving the stored value in
      // place. The same holds for the next case.
      buffer.Clear();
      gm.ExecuteSwitchEquip(buffer.bufferEquipSwitchType);
      break;
    case BufferInputType::SwitchEquipToNear:
      buffer.Clear();
      gm.ExecuteSwitchEquip(buffer.isBufferEquipSwitchToNext);
      break;
    case BufferInputType::Direction:
      // The in-action state's entry clears the type.
      TriggerDirectionInput(buffer.bufferInputDirection);
      break;
    case BufferInputType::None:
      break;
  }
}

void InGameStateAction::OnUpdate() {
  GameManager* gm = Manager();
  if (!gm || !playerInput) return;
  const engine::InputService& in = *playerInput;

  // While the pointer stays down, the repeated undo takes up the whole update and other input is
  // ignored. Once it is released, the flag drops and the rest of this update runs as usual.
  if (isKeepUndo) {
    if (in.GetMouseButton(0)) {
      TryToTriggerUndoWhenMousePointerDown();
      return;
    }
    isKeepUndo = false;
  }
  // The first match returns, so the order of these checks decides which input wins when several
  // arrive in one frame.
  if (in.GetButtonDown(kPlayer, InputButtonName::Options)) {
    TriggerShowInGameOptionsEvent();
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::Back)) {
    TriggerGoLevelMapEvent();
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::Options)) {
    TriggerShowInGameOptionsEvent();
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::Undo) || in.GetButtonShortPress(kPlayer, InputButtonName::Undo)) {
    TriggerUndo();
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::Restart)) {
    TriggerAskRestart();
    return;
  }
  // For a level that has not been cleared the press is not consumed, and the checks below still
  // run.
  if (in.GetButtonDown(kPlayer, InputButtonName::ViewDetail) && gm->CurrentLevel() && gm->CurrentLevel()->hasGetClear) {
    TriggerShowBestDetailEvent();
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::Horizontal)) {
    TriggerDirectionInput(in.GetAxis(kPlayer, InputButtonName::Horizontal) > 0 ? Direction::Right : Direction::Left);
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::Vertical)) {
    TriggerDirectionInput(in.GetAxis(kPlayer, InputButtonName::Vertical) > 0 ? Direction::Up : Direction::Down);
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::SwitchPrevious)) {
    // No event is fired for a switch; this state only makes the call.
    gm->ExecuteSwitchEquip(false);
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::SwitchNext)) {
    gm->ExecuteSwitchEquip(true);
    return;
  }
  if (!HasPointer(PlatformManager::GetPlatform())) return;
  ReadSwitchKeys(*gm);
}

// Answers whether an equipment input was found. The wheel is read first, so a key pressed in the
// same frame is passed over.
bool InGameStateAction::ReadSwitchKeys(GameManager& gm) {
  const engine::InputService& in = *playerInput;
  const float wheel = TurnInput::WheelAxis(in);
  if (wheel != 0.0f) {
    // Wheel down selects the next equipment.
    gm.ExecuteSwitchEquip(wheel < 0);
    return true;
  }
  const auto& keys = TurnInput::SwitchKeys();
  for (int i = 0; i < kEquipTypeCount; ++i) {
    if (in.GetButtonDown(kPlayer, *keys[i])) {
      gm.ExecuteSwitchEquip(static_cast<EquipType>(i));
      return true;
    }
  }
  return false;
}

void InGameStateAction::BindScreenButtons() {
  // A headless turn loop has no screen: skip the ten look-ups of every turn.
  if (!HasView("InGame")) return;
  BindClick("InGame", "Options", [this] { TriggerShowInGameOptionsEvent(); });
  BindClick("InGame", "Restart", [this] { TriggerAskRestart(); });
  BindClick("InGame", "BestDetail", [this] { TriggerShowBestDetailEvent(); });
  BindClick("InGame", "Stop", [this] { StopReplay(); });
  BindClick("InGame", "Empty", [this] { TriggerSwitchToEmpty(); });
  BindClick("InGame", "Sword", [this] { TriggerSwitchToSword(); });
  BindClick("InGame", "Bow", [this] { TriggerSwitchToBow(); });
  BindClick("InGame", "Shield", [this] { TriggerSwitchToShield(); });
  BindClick("InGame", "Glove", [this] { TriggerSwitchToGlove(); });
  // Undo listens for the press and not the click, because the hold is timed from the moment the
  // pointer goes down.
  BindPointerDown("InGame", "Undo", [this] { TriggerFirstUndoByMousePointerDown(); });
}

void InGameStateAction::OnExit() {
  if (swipeSubscribed_ && playerInput) playerInput->OnSwipe.Unsubscribe(swipeToken_);
  swipeSubscribed_ = false;
  if (HasPointer(PlatformManager::GetPlatform())) {
    if (InGameUIManager* screen = Screen()) {
      screen->ResetSelector();
      // Sets both flags that entry cleared, so the level takes no touches while another state is
      // active.
      screen->SetAirWall(true, true);
    }
  }
  // Called on every platform; where nothing was bound the list is empty and nothing happens.
  UnbindButtons();
}

InGameUIManager* InGameStateAction::Screen() const { return engine() ? InGameUIManager::Find(engine()->scene()) : nullptr; }

void InGameStateAction::TriggerDirectionInput(Direction direction) {
  GameManager* gm = Manager();
  // Stored before the event is fired, since that may enter the next state at once. The lambda
  // copies the direction because it may run after this method has returned.
  GameManager::ExecuteInAction = [gm, direction] {
    if (gm) gm->ExecuteDirectionInput(direction);
  };
  Fire(goInActionEvent);
}

void InGameStateAction::TriggerUndo() {
  // With nothing recorded there is nothing to take back, so the state is not left.
  if (HistoryManager::GetActionCounts() > 0) Fire(goUndoEvent);
}

void InGameStateAction::TriggerAskRestart() {
  GameAudioManager::PlayClickSound();
  if (HasHintKeys(PlatformManager::GetPlatform())) TryToSetInputHintAlpha(kHalfHint);
  GameManager* gm = Manager();
  // The prompt is shown only if a manager exists and asks for it; otherwise the level restarts
  // directly.
  Fire(gm && gm->isPromptOnRestart ? showAskRestartEvent : goRestartEvent);
}

void InGameStateAction::TriggerShowBestDetailEvent() {
  TryToSetInputHintAlpha(kHalfHint);
  GameAudioManager::PlayClickSound();
  Fire(showBestDetailEvent);
}

void InGameStateAction::TriggerShowInGameOptionsEvent() {
  if (HasHintKeys(PlatformManager::GetPlatform())) TryToSetInputHintAlpha(kHalfHint);
  GameAudioManager::PlayClickSound();
  Fire(showInGameOptionsEvent);
}

void InGameStateAction::TriggerGoLevelMapEvent() {
  GameAudioManager::PlayClickSound();
  Fire(goLevelMapEvent);
}

// The five switch triggers act at once, while those of the same names in InActionStateAction only
// buffer the switch.
void InGameStateAction::TriggerSwitchToEmpty() {
  if (GameManager* gm = Manager()) gm->ExecuteSwitchEquip(EquipType::Empty);
}
void InGameStateAction::TriggerSwitchToSword() {
  if (GameManager* gm = Manager()) gm->ExecuteSwitchEquip(EquipType::Sword);
}
void InGameStateAction::TriggerSwitchToBow() {
  if (GameManager* gm = Manager()) gm->ExecuteSwitchEquip(EquipType::Bow);
}
void InGameStateAction::TriggerSwitchToShield() {
  if (GameManager* gm = Manager()) gm->ExecuteSwitchEquip(EquipType::Shield);
}
void InGameStateAction::TriggerSwitchToGlove() {
  if (GameManager* gm = Manager()) gm->ExecuteSwitchEquip(EquipType::Glove);
}

void InGameStateAction::StopReplay() {
  GameManager* gm = Manager();
  if (!gm || !gm->IsOnReplay()) return;
  GameAudioManager::PlayClickSound();
  gm->SetIsOnReplay(false);
}

void InGameStateAction::TryToSetInputHintAlpha(float alpha) {
  inputHintAlpha = alpha;
  GameManager::SetInputHintAlphaAction.Invoke(alpha);
}

// Begins a new press. With both times just reset, the call below sees about 0 s, which is under
// 0.01 s, so the first undo fires immediately.
void InGameStateAction::TriggerFirstUndoByMousePointerDown() {
  timePassed = 0.0f;
  lastTime = Now();
  isKeepUndo = false;
  TryToTriggerUndoWhenMousePointerDown();
}

// Adds the time since the last call and fires either right at the press or once the hold exceeds
// keepUndoTriggerTime. With 0.4 s, a press fires at 0 s, calls from 0.02 s to 0.4 s do nothing,
// and one at 0.41 s fires again.
void InGameStateAction::TryToTriggerUndoWhenMousePointerDown() {
  // Returns before isKeepUndo is set, so a press with nothing recorded does not start a hold.
  if (HistoryManager::GetActionCounts() <= 0) return;
  const float now = Now();
  timePassed += now - lastTime;
  lastTime = now;
  if (timePassed < kFirstPressWindow || timePassed > keepUndoTriggerTime) {
    // Set before firing, because the event may leave this state and the flag must already be there
    // for the hold to go on afterwards.
    isKeepUndo = true;
    Fire(goUndoEvent);
  }
}

// Ends a hold in the bookkeeping even if the pointer is still down; OnUpdate then reads the other
// inputs again.
void InGameStateAction::ResetTimer() {
  timePassed = 0.0f;
  lastTime = Now();
  isKeepUndo = false;
}

void InGameStateAction::CheckKeepUndo() {
  // Picks a hold up again only if the pointer is down and none is running, so a running timer is
  // not set back.
  if (!playerInput || !playerInput->GetMouseButton(0) || isKeepUndo) return;
  // Starting at 0.1 s skips the 0.01 s window of a first press, so no undo fires at once. With a
  // limit of 0.4 s the next one comes after a little more than 0.3 s.
  timePassed = kReenterTimePassed;
  lastTime = Now();
  isKeepUndo = true;
}
