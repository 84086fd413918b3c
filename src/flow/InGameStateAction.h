#pragma once
// The in-game state: waits for the player's next action. A direction (key, pad, swipe or the buffer
// filled during the last action) becomes the pending action and leads into the in-action state;
// equipment switches happen here at once and are never counted.
#include "core/Direction.h"
#include "core/EquipType.h"
#include "flow/FlowStateAction.h"
#include "platform/engine/Event.h"

namespace engine {
class FsmEvent;
class InputService;
class Engine;
}  // namespace engine
class GameManager;
class InGameUIManager;

class InGameStateAction : public FlowStateAction {
 public:
  // Raised on entering level "2" with no action done: the second level's hint shows.
  static inline thread_local engine::Event<> OnLevel2HintRequested;

  const engine::FsmEvent* showInGameOptionsEvent = nullptr;
  const engine::FsmEvent* showBestDetailEvent = nullptr;
  const engine::FsmEvent* showAskRestartEvent = nullptr;
  const engine::FsmEvent* goInActionEvent = nullptr;
  const engine::FsmEvent* goUndoEvent = nullptr;
  const engine::FsmEvent* goLevelMapEvent = nullptr;
  const engine::FsmEvent* goRestartEvent = nullptr;

  // Hold-to-repeat undo on the screen's undo button; times are real time in seconds.
  float keepUndoTriggerTime = 0.4f;
  float timePassed = 0.0f;
  float lastTime = 0.0f;
  bool isKeepUndo = false;

  // The keyboard and pad hints' opacity last asked for; the in-game screen follows it.
  float inputHintAlpha = 1.0f;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void TriggerDirectionInput(Direction direction);
  void TriggerUndo();
  void TriggerAskRestart();
  void TriggerShowBestDetailEvent();
  void TriggerShowInGameOptionsEvent();
  void TriggerGoLevelMapEvent();
  void TriggerSwitchToEmpty();
  void TriggerSwitchToSword();
  void TriggerSwitchToBow();
  void TriggerSwitchToShield();
  void TriggerSwitchToGlove();
  void StopReplay();
  void TryToSetInputHintAlpha(float alpha);

  // The undo button's pointer handlers.
  void TriggerFirstUndoByMousePointerDown();
  void TryToTriggerUndoWhenMousePointerDown();
  void ResetTimer();
  void CheckKeepUndo();

 private:
  float Now() const;
  InGameUIManager* Screen() const;
  void CarryOutBufferedInput(GameManager& gm);
  // The in-game screen's buttons (pointer platforms); the undo button's enter, exit and up come
  // with the screen itself.
  void BindScreenButtons();
  bool ReadSwitchKeys(GameManager& gm);

  engine::EventToken swipeToken_ = 0;
  bool swipeSubscribed_ = false;
};
