#pragma once
// The in-action state: runs the pending action on entry and, while the hero acts, remembers the
// newest direction or switch for 0.25 s so that the in-game state can carry it out on return.
#include "core/Direction.h"
#include "core/EquipType.h"
#include "platform/engine/Event.h"
#include "platform/engine/StateAction.h"

namespace engine {
class Engine;
class InputService;
}  // namespace engine
class GameManager;

class InActionStateAction : public engine::StateAction {
 public:
  float inputBufferTime = 0.25f;
  float remainingBufferTime = 0.0f;
  engine::InputService* playerInput = nullptr;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  // A swipe during the action.
  void UpdateDirectionInput(Direction direction);
  void TriggerSwitchToEmpty();
  void TriggerSwitchToSword();
  void TriggerSwitchToBow();
  void TriggerSwitchToShield();
  void TriggerSwitchToGlove();
  void StopReplay();

 private:
  GameManager* Manager() const;
  void BufferDirection(Direction direction);
  void BufferSwitchToNear(bool toNext);
  void BufferSwitchDirectly(EquipType equip);

  engine::Engine* engine_ = nullptr;
  engine::EventToken swipeToken_ = 0;
  bool swipeSubscribed_ = false;
};
