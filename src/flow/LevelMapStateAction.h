#pragma once
// The level map: a selection frame moved over the grid by the arrows (with key repeat) and the
// wheel, "Select" to enter an unlocked level, "Back" for the quit prompt, "Info" for the dungeon
// information, and the screen's options and information buttons. A level locked behind two others
// shakes its lock and, when the flow wires it, opens the unlock information.
#include "flow/FlowStateAction.h"
#include "platform/engine/Event.h"

struct Level;
class LevelMapManager;
class LevelMapUIManager;

class LevelMapStateAction : public FlowStateAction {
 public:
  // The hint of the crowns a secret level needs (secret index); the map's hint manager attaches to them.
  static inline thread_local engine::Event<int> ShowCrownRequireHinterAction;
  static inline thread_local engine::Event<> HideCrownRequireHinterAction;
  // The grid index the selection frame moved to (also when the saved selection is first applied).
  static inline thread_local engine::Event<int> SelectionChangedAction;

  const engine::FsmEvent* showLevelMapOptionsEvent = nullptr;
  const engine::FsmEvent* loadLevelEvent = nullptr;
  const engine::FsmEvent* showDungeonInfoEvent = nullptr;
  const engine::FsmEvent* showQuitGameEvent = nullptr;
  // Optional: choosing a level whose lock waits for two won levels explains how levels open.
  const engine::FsmEvent* showUnlockInfoEvent = nullptr;

  LevelMapUIManager* uiManager = nullptr;
  int lastSelectLevelIndex = 0;
  Level* lastSelectLevel = nullptr;  // may be an empty slot; null outside the grid
  float arrowInputInterval = 0.2f;
  float arrowPressDuration = 0.0f;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void SetSelectorInfo(int index, bool playSound);
  void MoveSelectorByArrowKeys(float directionX, float directionY);
  void SelectLevel(int index);
  void TriggerShowLevelMapOptionsEvent();
  void TriggerShowDungeonInfoEvent();
  void TriggerShowQuitGameEvent();

 private:
  LevelMapManager* Map() const;
  // The key repeat of a held direction; true when the frame should move now.
  bool RepeatDue(const std::string& action);
  void SelectCurrent();
  void ApplySelection(int index);
  void ShakeLock();

  engine::EventToken mouseOver_{};
  engine::EventToken mouseClick_{};
  engine::EventToken lockedClick_{};
};
