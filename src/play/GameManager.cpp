/*
 * Turns what happens to the hero, the monsters and the doors into events for the flow state
 * machine, and keeps the shared instance. OnEnable subscribes the handlers and OnDisable drops
 * them by their stored tokens, so the two lists must match. monsterCounts and doorsStillOpening_
 * carry a turn across handlers: the death of the last monster leaves the end of the turn to the
 * doors when some are still locked.
 */
#include "play/GameManager.h"

#include "core/LevelNames.h"
#include "dungeon/Door.h"
#include "dungeon/Monster.h"
#include "dungeon/Player.h"
#include "dungeon/Trap.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StateMachine.h"
#include "play/HistoryManager.h"
#include "dungeon/TutorialGate.h"

GameManager* GameManager::Instance(engine::Scene* scene) {
  if (!instance_ && scene) Register(scene->FindObjectOfType<GameManager>());
  return instance_;
}

// Null clears the instance but leaves the LevelContext registration alone; OnDestroy drops that
// one itself.
void GameManager::Register(GameManager* gm) {
  instance_ = gm;
  if (gm) LevelContext::Register(gm);
}

void GameManager::Awake() {
  // The first manager to wake, or one already found by Instance, stays registered; a later one
  // does not replace it.
  if (!instance_) Register(this);
  mainCamera = scene().FindWithTag("MainCamera");
  levelMapCamera = scene().FindWithTag("LevelMapCamera");
  if (!focusEffect) focusEffect = scene().Find("FocusEffect");
  if (!focusEffect) focusEffect = &scene().CreateGameObject("FocusEffect");
  if (!display) {
    ownDisplay_ = std::make_unique<HeadlessDisplay>();
    display = ownDisplay_.get();
  }
}

void GameManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
  LevelContext::Unregister(this);
  if (attachedSaveStore_) SaveDataManager::Detach();
  // Only the fallback display dies with this object, so a display set from outside keeps its
  // pointer.
  if (display == ownDisplay_.get()) display = nullptr;
}

void GameManager::OnEnable() {
  idleToken_ = Player::OnIdle.Subscribe([this] { DoWhenPlayerOnIdle(); });
  realFinishedToken_ = Player::OnRealActionFinished.Subscribe([this] { DoWhenRealActionFinished(); });
  deadToken_ = Monster::OnDead.Subscribe([this] { DoAfterMonsterDie(); });
  recoveredToken_ = Monster::OnRecovered.Subscribe([this] { DoAfterMonsterRecovered(); });
  doorOpenedToken_ = Door::DoorOpened.Subscribe([this] { DoAfterDoorOpend(); });
  goalToken_ = Player::OnGoal.Subscribe([this] { DoWhenPlayerOnGoal(); });
  trapToken_ = Player::OnTrap.Subscribe([this] { DoWhenPlayerOnTrap(); });
  undoFinishedToken_ = Player::OnUndoFinished.Subscribe([this] { DoWhenPlayerUndoFinished(); });
}

void GameManager::Start() {
  if (runStartUpSequence) StartUpMainScene();
}

void GameManager::OnDisable() {
  Player::OnIdle.Unsubscribe(idleToken_);
  Player::OnRealActionFinished.Unsubscribe(realFinishedToken_);
  Monster::OnDead.Unsubscribe(deadToken_);
  Monster::OnRecovered.Unsubscribe(recoveredToken_);
  Door::DoorOpened.Unsubscribe(doorOpenedToken_);
  Player::OnGoal.Unsubscribe(goalToken_);
  Player::OnTrap.Unsubscribe(trapToken_);
  Player::OnUndoFinished.Unsubscribe(undoFinishedToken_);
  if (runStartUpSequence) CacheCountsAction.Invoke(progress_.clearCounts);
}

// The raw player pointer is given out only while playerObject is set, so callers must handle null.
Player* GameManager::Hero() const { return playerObject ? player : nullptr; }

void GameManager::ExecuteDirectionInput(Direction direction) {
  if (Player* hero = Hero()) {
    hero->DoActionWhenGetDirectionInput(direction);
  } else {
    // Nobody would end the turn: end it here, as any refused input does.
    SendEventToSelfFSM(kGoInGame);
  }
}

bool GameManager::ExecuteSwitchEquip(bool toNext) {
  Player* hero = Hero();
  return hero && hero->SwitchEquip(toNext);
}

bool GameManager::ExecuteSwitchEquip(EquipType thisEquip) {
  Player* hero = Hero();
  return hero && hero->SwitchEquip(thisEquip);
}

void GameManager::SendEventToSelfFSM(std::string_view eventName) {
  // Listeners hear the event even when no state machine is attached.
  OnEventSent.Invoke(eventName);
  if (gameStateControllerFSM) gameStateControllerFSM->SendEvent(eventName);
}

void GameManager::Undo() {
  if (LevelNames::IsFirst(currentLevelName)) TutorialGate::HideUnlessDoorHint();
  if (Trap::ResetAction.HasListeners()) Trap::ResetAction.Invoke();
  HistoryManager::UndoData.Invoke();
  // Without a hero no rewind will end the undo.
  if (!Hero()) SendEventToSelfFSM(engine::StateMachine::kFinished);
}

void GameManager::SnapshotAndGoInGame() {
  // The snapshot comes first, so the finished turn is recorded before the flow can start another.
  HistoryManager::RecordData.Invoke();
  SendEventToSelfFSM(kGoInGame);
}

void GameManager::DoWhenPlayerOnIdle() { SendEventToSelfFSM(kGoInGame); }

void GameManager::DoWhenRealActionFinished() { HistoryManager::RecordData.Invoke(); }

int GameManager::CountDoorsToOpen() const {
  int n = 0;
  for (Door* door : scene().FindObjectsOfType<Door>()) n += door->isUnlocked ? 0 : 1;
  return n;
}

void GameManager::DoAfterMonsterDie() {
  // before is the count ahead of this death: 1 means none are left now, while 3 leaves 2 and the
  // turn simply ends.
  const int before = monsterCounts--;
  if (before == 1) {
    const int doors = CountDoorsToOpen();
    if (doors > 0) {
      // The turn ends once, when the last of the doors has finished opening.
      doorsStillOpening_ = doors;
      // The count is already set here, because a door that reports while this call runs is counted
      // down in DoAfterDoorOpend.
      Door::TriggerDoorOpen.Invoke();
      return;
    }
  }
  SnapshotAndGoInGame();
}

void GameManager::DoAfterMonsterRecovered() { ++monsterCounts; }

void GameManager::DoAfterDoorOpend() {
  // With two doors opening, the first report leaves 1 and returns; the second leaves 0 and ends
  // the turn. A door opened while the count is 0 ends the turn at once, and the count never goes
  // negative.
  if (doorsStillOpening_ > 0 && --doorsStillOpening_ > 0) return;
  if (LevelNames::IsFirst(currentLevelName)) TutorialGate::ShowAction(TutorialGate::kDoorHint);
  SnapshotAndGoInGame();
}

void GameManager::DoWhenPlayerOnTrap() { SendEventToSelfFSM(kGoFailed); }

void GameManager::DoWhenPlayerUndoFinished() { SendEventToSelfFSM(engine::StateMachine::kFinished); }
