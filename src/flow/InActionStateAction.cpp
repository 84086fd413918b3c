/*
 * Runs the stored action on entry and then collects input in the game manager's inputBuffer while
 * the action plays. Keys, wheel, swipes and the switch triggers all end in one of three Buffer
 * methods, which store the input and restart the timer. OnUpdate empties the buffer when the time
 * is up; otherwise InGameStateAction carries the input out on its next entry. The class derives
 * directly from engine::StateAction, so it fetches the engine and input itself.
 */
#include "flow/InActionStateAction.h"

#include "audio/GameAudioManager.h"
#include "core/InputButtonName.h"
#include "core/PlatformManager.h"
#include "flow/FlowContext.h"
#include "flow/TurnInput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"

using TurnInput::kPlayer;

void InActionStateAction::OnCreated() {
  if (auto* ctx = context<FlowContext>()) engine_ = ctx->engine;
  if (engine_) playerInput = &engine_->input();
  inputBufferTime = FloatField("inputBufferTime", inputBufferTime);
}

GameManager* InActionStateAction::Manager() const {
  return engine_ ? GameManager::Instance(&engine_->scene()) : GameManager::Instance();
}

void InActionStateAction::OnEnter() {
  // InGameStateAction stores the action just before it fires the event that leads here. It stays
  // set after the call, so a new one has to be stored before each entry.
  if (GameManager::ExecuteInAction) GameManager::ExecuteInAction();
  // After the action: an input buffered before this entry is dropped even if the action ended at once.
  if (GameManager* gm = Manager()) gm->inputBuffer.Clear();
  // The flag prevents a second subscription, which would overwrite the first token and leave that
  // listener attached.
  if (!HasFlag(PlatformManager::GetPlatform(), Platform::SWITCH) && playerInput && !swipeSubscribed_) {
    swipeToken_ = playerInput->OnSwipe.Subscribe([this](engine::Vec2 v) { UpdateDirectionInput(TurnInput::SwipeToDirection(v)); });
    swipeSubscribed_ = true;
  }
}

void InActionStateAction::OnUpdate() {
  GameManager* gm = Manager();
  if (!gm || !playerInput) return;
  const engine::InputService& in = *playerInput;
  if (in.GetButtonDown(kPlayer, InputButtonName::StopReplay)) {
    gm->SetIsOnReplay(false);
    return;
  }
  if (!gm->inputBuffer.Empty()) {
    // Time is taken off before new input is read, so an input buffered in this update keeps its
    // full time. At 60 frames per second, 0.25 s lasts about 15 updates.
    remainingBufferTime -= static_cast<float>(engine_->clock().DeltaTime());
    if (remainingBufferTime <= 0.0f) gm->inputBuffer.Clear();
  }
  // Each branch returns, so one input is buffered per update and a horizontal press wins over a
  // vertical one.
  if (in.GetButtonDown(kPlayer, InputButtonName::Horizontal)) {
    // An axis value above 0 means right; anything else, 0 included, counts as left.
    BufferDirection(in.GetAxis(kPlayer, InputButtonName::Horizontal) > 0 ? Direction::Right : Direction::Left);
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::Vertical)) {
    BufferDirection(in.GetAxis(kPlayer, InputButtonName::Vertical) > 0 ? Direction::Up : Direction::Down);
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::SwitchPrevious)) {
    BufferSwitchToNear(false);
    return;
  }
  if (in.GetButtonDown(kPlayer, InputButtonName::SwitchNext)) {
    BufferSwitchToNear(true);
    return;
  }
  if (HasFlag(PlatformManager::GetPlatform(), Platform::SWITCH)) return;
  const float wheel = TurnInput::WheelAxis(in);
  if (wheel != 0.0f) {
    BufferSwitchToNear(wheel < 0);
    return;
  }
  const auto& keys = TurnInput::SwitchKeys();
  // The index doubles as the EquipType value, so the keys must be listed in the order of the enum.
  for (int i = 0; i < kEquipTypeCount; ++i) {
    if (in.GetButtonDown(kPlayer, *keys[i])) {
      BufferSwitchDirectly(static_cast<EquipType>(i));
      return;
    }
  }
}

void InActionStateAction::OnExit() {
  if (swipeSubscribed_ && playerInput) playerInput->OnSwipe.Unsubscribe(swipeToken_);
  swipeSubscribed_ = false;
}

void InActionStateAction::BufferDirection(Direction direction) {
  GameManager* gm = Manager();
  if (!gm) return;
  gm->inputBuffer.HoldDirection(direction);
  // Each new input gets the full time again: one at 0 s and another at 0.2 s leave the second
  // waiting until 0.45 s.
  remainingBufferTime = inputBufferTime;
}

void InActionStateAction::BufferSwitchToNear(bool toNext) {
  GameManager* gm = Manager();
  if (!gm) return;
  gm->inputBuffer.HoldSwitchToNear(toNext);
  remainingBufferTime = inputBufferTime;
}

void InActionStateAction::BufferSwitchDirectly(EquipType equip) {
  GameManager* gm = Manager();
  if (!gm) return;
  gm->inputBuffer.HoldSwitchDirectly(equip);
  remainingBufferTime = inputBufferTime;
}

void InActionStateAction::UpdateDirectionInput(Direction direction) { BufferDirection(direction); }
void InActionStateAction::TriggerSwitchToEmpty() { BufferSwitchDirectly(EquipType::Empty); }
void InActionStateAction::TriggerSwitchToSword() { BufferSwitchDirectly(EquipType::Sword); }
void InActionStateAction::TriggerSwitchToBow() { BufferSwitchDirectly(EquipType::Bow); }
void InActionStateAction::TriggerSwitchToShield() { BufferSwitchDirectly(EquipType::Shield); }
void InActionStateAction::TriggerSwitchToGlove() { BufferSwitchDirectly(EquipType::Glove); }

void InActionStateAction::StopReplay() {
  GameManager* gm = Manager();
  // Outside a replay the call has no effect and makes no sound.
  if (!gm || !gm->IsOnReplay()) return;
  GameAudioManager::PlayClickSound();
  gm->SetIsOnReplay(false);
}
