#pragma once
// The level play controller: hands each accepted input to the hero and turns the hero's, the monsters'
// and the doors' end-of-action notifications into flow events. A scene singleton.
//
// Turn endings it handles (subscribed while enabled):
//   Player::OnIdle               -> "State/GoInGame"
//   Player::OnRealActionFinished -> snapshot (HistoryManager::RecordData)
//   Monster::OnDead              -> one monster fewer; the last one opens the doors (no doors: as any death);
//                                   any other: snapshot and "State/GoInGame"
//   Monster::OnRecovered         -> one monster more
//   Door::DoorOpened             -> once the last opening door is done: hint, snapshot, "State/GoInGame"
//   Player::OnGoal               -> winSequence, or "State/GoLevelClearedTween" when none is set
//   Player::OnTrap               -> "State/GoFailed"
//   Player::OnUndoFinished       -> "FINISHED"
#include <functional>
#include <string>
#include <string_view>

#include "core/BufferInputType.h"
#include "core/Direction.h"
#include "core/EquipType.h"
#include "levelmap/LevelTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "play/UIViewName.h"

namespace engine {
class Scene;
class StateMachine;
}  // namespace engine
class ParticleEffect;
class Player;
struct Level;

class GameManager : public engine::Component {
 public:
  // The registered instance; if none is registered and a scene is given, the one found in it (kept).
  static GameManager* Instance(engine::Scene* scene = nullptr);

  // The one operation the in-action state runs when it is entered; overwritten at each hand-over.
  static inline std::function<void()> ExecuteInAction;

  // --- the level being played (set when a level is built) ---
  Level* currentLevel = nullptr;  // its catalogue record; null for a level played from a loose file
  std::string currentLevelName;
  LevelType currentLevelType = LevelType::Normal;
  ExitDirection currentLevelExitDirection = ExitDirection::None;
  engine::ObjectRef currentLevelObject;  // the level's root; owned here
  engine::ObjectRef playerObject;        // the hero built into it
  Player* player = nullptr;
  int monsterCounts = 0;

  // --- the input buffer, written by the in-action state, read by the in-game state ---
  BufferInputType bufferInputType = BufferInputType::None;
  Direction bufferInputDirection = Direction::Up;
  EquipType bufferEquipSwitchType = EquipType::Empty;
  bool isBufferEquipSwitchToNext = false;

  // --- settings and screens ---
  bool isPromptOnRestart = true;
  UIViewName lastViewName = UIViewName::Cover;
  bool isOnReplay = false;
  bool IsOnReplay() const { return isOnReplay; }
  void SetIsOnReplay(bool value) { isOnReplay = value; }

  // --- shared effects the hero and the doors use ---
  ParticleEffect* dieParticle = nullptr;
  ParticleEffect* doorDustParticle = nullptr;
  int cameraShakeCount = 0;
  void ShakeMainCamera();

  // The game flow state machine; events sent while it is null go nowhere.
  engine::StateMachine* gameStateControllerFSM = nullptr;
  // The win sequence (results and progression); while empty, a win sends "State/GoLevelClearedTween".
  std::function<void()> winSequence;
  // One step of a running replay; while empty, a replay step ends the replay and the turn.
  std::function<void()> autoRunStep;
  void ExecuteAutoRun();

  // --- the turn driver ---
  // The hero in the current level, or null.
  Player* Hero() const;
  void ExecuteDirectionInput(Direction direction);
  // Both return whether the equipment in hand changed (false without a hero).
  bool ExecuteSwitchEquip(bool toNext);
  bool ExecuteSwitchEquip(EquipType thisEquip);
  void SendEventToSelfFSM(std::string_view eventName);
  // Called by the undo state on entry: hint, traps reset, then HistoryManager::UndoData.
  void Undo();

  // --- notification handlers ---
  void DoWhenPlayerOnIdle();
  void DoWhenRealActionFinished();
  void DoAfterMonsterDie();
  void DoAfterMonsterRecovered();
  void DoAfterDoorOpend();
  void DoWhenPlayerOnGoal();
  void DoWhenPlayerOnTrap();
  void DoWhenPlayerUndoFinished();

  // Raised for every event sent to the flow, before it is sent (tests and tools watch the turn loop).
  static inline engine::Event<std::string_view> OnEventSent;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Doors of the scene that are still closed, i.e. that the last death will open.
  int CountDoorsToOpen() const;
  void SnapshotAndGoInGame();

  int doorsStillOpening_ = 0;

  static inline GameManager* instance_ = nullptr;
  engine::EventToken idleToken_ = 0;
  engine::EventToken realFinishedToken_ = 0;
  engine::EventToken deadToken_ = 0;
  engine::EventToken recoveredToken_ = 0;
  engine::EventToken doorOpenedToken_ = 0;
  engine::EventToken goalToken_ = 0;
  engine::EventToken trapToken_ = 0;
  engine::EventToken undoFinishedToken_ = 0;
};
