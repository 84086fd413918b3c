#pragma once
// The level play controller, a scene singleton: the turn driver, the level's life (build, restart,
// close, the wipe and the iris), results and progression, the replay, achievements and the rating
// prompt, and the main scene's start-up. Split over GameManager*.cpp files by concern.
//
// Turn endings it handles (subscribed while enabled):
//   Player::OnIdle               -> "State/GoInGame"
//   Player::OnRealActionFinished -> snapshot (HistoryManager::RecordData)
//   Monster::OnDead              -> one monster fewer; the last one opens the doors (no doors: as any death);
//                                   any other: snapshot and "State/GoInGame"
//   Monster::OnRecovered         -> one monster more
//   Door::DoorOpened             -> once the last opening door is done: hint, snapshot, "State/GoInGame"
//   Player::OnGoal               -> the win sequence, then "State/GoLevelClearedTween"
//   Player::OnTrap               -> "State/GoFailed"
//   Player::OnUndoFinished       -> "FINISHED"
//
// Long operations are routines started by the flow's states; each ends by sending its event
// ("FINISHED", "State/GoLevelMap", "State/GoEndDialogue", "State/GoCleared").
//
// Screens that come with other parts of the game reach in through the static hooks below; with
// nothing attached the game runs the same, only without those looks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dungeon/LevelContext.h"
#include "core/BufferInputType.h"
#include "core/Direction.h"
#include "core/EquipType.h"
#include "levelmap/GlobalAssets.h"
#include "core/LevelTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "play/Display.h"
#include "play/InputBuffer.h"
#include "play/PlayerProgress.h"
#include "play/UIViewName.h"

namespace engine {
class Scene;
class StateMachine;
}  // namespace engine
class ParticleEffect;
class Player;
struct Level;

// It is also the level's source for the rules (dungeon/LevelContext.h).
class GameManager : public engine::Component, private LevelContext::Source {
 public:
  // The registered instance; if none is registered and a scene is given, the one found in it (kept).
  static GameManager* Instance(engine::Scene* scene = nullptr);

  // The one operation the in-action state runs when it is entered; overwritten at each hand-over.
  static inline thread_local std::function<void()> ExecuteInAction;

  // ---------------------------------------------------------------- the level being played
  // Set by SetCurrentLevel and by the level's build; read everywhere.
  int CurrentLevelIndex() const { return currentLevelIndex; }  // index in LevelMapManager's levelList
  Level* CurrentLevel() const { return currentLevel; }  // its catalogue record; null for a level played from a loose file
  int CurrentLevelOriginalIndex() const { return currentLevelOriginalIndex; }
  const std::string& CurrentLevelName() const { return currentLevelName; }
  LevelType CurrentLevelType() const { return currentLevelType; }
  ExitDirection CurrentLevelExitDirection() const { return currentLevelExitDirection; }
  engine::GameObject* CurrentLevelObject() const { return currentLevelObject.get(); }
  engine::GameObject* PlayerObject() const { return playerObject.get(); }
  int MonsterCounts() const { return monsterCounts; }
  // The rules' view of a level played without its catalogue record (tools, tests, `--level`).
  void SetLevelIdentity(std::string name, LevelType type, ExitDirection exit);
  // A level's build hands its root, its hero (may be null) and its monster count over; from here
  // they are owned here and taken down by DestoryCurrentLevelObject.
  void HoldLevel(engine::GameObject* root, engine::GameObject* hero, int monsters);

  // The current level's scores.
  int StandardActionCounts() const { return currentLevelStandardActionCounts; }
  int PlayerBestActionCounts() const { return currentLevelPlayerBestActionCounts; }
  const std::string& PlayerBestActionsDetail() const { return currentPlayerBestActionsDetail; }

  UIViewName lastViewName = UIViewName::Cover;  // written by the cover, in-game and cleared states

  // ---------------------------------------------------------------- the input buffer
  // Written by the in-action state, read by the in-game state.
  InputBuffer inputBuffer;

  // ---------------------------------------------------------------- progress
  const PlayerProgress& Progress() const { return progress_; }
  // Result flags of the last win.
  bool IsFirstClear() const { return isFirstClear; }
  bool IsFirstGetCrown() const { return isFirstGetCrown; }
  // Whether the way back to the map has news to show (flags, unlocks); taking it clears it.
  bool WillUpdateLevelInfoWhenBackToLevelMap() const { return willUpdateLevelInfoWhenBackToLevelMap; }
  bool TakeLevelInfoUpdate();
  // Sessions that start from a made-up state (tests, tools) set it here; play changes these only
  // through SetCurrentLevel, the level's build, the win sequence and the save.
  PlayerProgress& ProgressForSetUp() { return progress_; }
  void SetUpCurrentLevel(int index, Level* record) {
    currentLevelIndex = index;
    currentLevel = record;
  }

  // ---------------------------------------------------------------- settings
  bool isPromptOnRestart = false;
  // False keeps Start from running the main scene's start-up (sessions that play one level only).
  bool runStartUpSequence = true;

  // ---------------------------------------------------------------- effects the front end draws
  GlobalAssets globalAssets;         // sceneTransitionMat ("_Fill", "_Degrees"), focusMat ("_Fill")
  engine::ObjectRef focusEffect;     // the iris centre; moved to the hero before every iris tween
  engine::ObjectRef mainCamera;      // tagged "MainCamera"
  engine::ObjectRef levelMapCamera;  // tagged "LevelMapCamera"
  ParticleEffect* dieParticle = nullptr;
  ParticleEffect* doorDustParticle = nullptr;
  int cameraShakeCount = 0;  // main-camera shakes so far
  // The display (screen modes, frame rate); a headless one unless the front end sets its own.
  Display* display = nullptr;

  // The game flow state machine; events sent while it is null go nowhere.
  engine::StateMachine* gameStateControllerFSM = nullptr;

  // ---------------------------------------------------------------- turn driver
  Player* Hero() const;
  void ExecuteDirectionInput(Direction direction);
  // Both return whether the equipment in hand changed (false without a hero).
  bool ExecuteSwitchEquip(bool toNext);
  bool ExecuteSwitchEquip(EquipType thisEquip);
  void SendEventToSelfFSM(std::string_view eventName);
  // Called by the undo state on entry: hint, traps reset, then HistoryManager::UndoData.
  void Undo();

  void DoWhenPlayerOnIdle();
  void DoWhenRealActionFinished();
  void DoAfterMonsterDie();
  void DoAfterMonsterRecovered();
  void DoAfterDoorOpend();
  void DoWhenPlayerOnGoal();
  void DoWhenPlayerOnTrap();
  void DoWhenPlayerUndoFinished();

  // ---------------------------------------------------------------- level lifecycle (GameManagerLifecycle.cpp)
  // Takes the record at index of the level list as the current level.
  void SetCurrentLevel(int index);
  void FadeLevelIn();     // level map -> level; "FINISHED"
  void FadeLevel1In();    // opening dialogue -> first level; "FINISHED" ("State/GoLevelMap" if it does not load)
  void FadeToDialogue();  // cover -> opening dialogue; "FINISHED"
  void CloseLevel();      // level -> "State/GoLevelMap" or "State/GoEndDialogue"
  void FadeToLevelMap();  // into the level map; "FINISHED"
  void Restart();         // rebuild the level; "FINISHED" ("State/GoLevelMap" if it does not load)

  engine::Routine FadeLevelInCoroutine();
  engine::Routine FadeLevel1InCoroutine();
  engine::Routine FadeToDialogueCoroutine();
  engine::Routine CloseLevelCoroutine();
  engine::Routine FadeToLevelMapCoroutine();
  engine::Routine RestartCoroutine();
  engine::Routine InitLevelCoroutine();
  engine::Routine TransitOutByLevelSelection();
  engine::Routine TransitInToInGame();
  engine::Routine TransitInToLevelMapCoroutine();
  engine::Routine FastTransitSceneInEffect();
  void DestoryCurrentLevelObject();
  void CalcMonsterCounts();
  void ShakeMainCamera();
  void ShakeLevelMapCamera();

  // Problems met while building levels (a template that does not load), "FILE:LINE:COLUMN: ...".
  std::vector<std::string> levelBuildProblems;
  // Why the level chosen last could not be played (its first problem), shown on the map it returns
  // to; empty once a level builds.
  std::string levelLoadFailure;

  // ---------------------------------------------------------------- results and progression (GameManagerResults.cpp)
  void ShowLevelClearedTween();  // "State/GoCleared" at once; the cleared screen routine runs on
  engine::Routine ShowLevelClearedTweenCoroutine();
  void UpdateBestActionsRecord();
  void UpdateClearData();
  void CalcLevelActionsAndStandardComparationCounts();
  void UpdateGetCrownFlag();
  void CalcIfShowOrUnlockLevels();
  void GetNeighborLevelIndexAndAddToListRepeatly(std::vector<int>& list, int index) const;
  void InitCounts();
  void UpdateLevelInfo();
  void UpdateFlagCounts();
  void UpdateDungeonInfo();
  // The history's action record with a comma between actions: "1R2U3L" -> "1R,2U,3L".
  static std::string ActionsDetailFromRecord(const std::string& record);

  // ---------------------------------------------------------------- replay (GameManagerReplay.cpp)
  bool isOnReplay = false;
  std::vector<std::string> actionDetailSeparateList;
  bool IsOnReplay() const { return isOnReplay; }
  // Tells the in-game screen (OnReplayChanged) when the value changes.
  void SetIsOnReplay(bool value);
  // One replay step; a step that cannot run (bad entry, solution used up) ends the replay and the turn.
  void ExecuteAutoRun();
  engine::Routine ExecuteAutoRunCoroutine();
  // Test hook: replaces the replay step while set.
  std::function<void()> autoRunStep;

  // ---------------------------------------------------------------- achievements and rating (GameManagerAchievements.cpp)
  // Reports one milestone ("achievement_0" ... "achievement_8"); empty unless a service attaches.
  static inline thread_local engine::Event<std::string_view> UnlockAchievementAction;
  void TryToTriggerAchievementAtGameStart();
  void TryToTriggerAchievement();
  engine::Routine TryToAskRatingCoroutine();

  // ---------------------------------------------------------------- save data and start-up (GameManagerStartup.cpp)
  // Progress arrays and volumes from the save cache.
  void InitFromSavedData();
  // Every progress and setting back to a new game; the file then holds only "{}".
  void DeleteData();
  void InitGameScreenSetting();
  void SetScreenSetting(int index);
  void SetFrameRate(bool isHigh);

  // ---------------------------------------------------------------- hooks of the other screens
  // In-game screen.
  static inline thread_local engine::Event<float> SetInputHintAlphaAction;
  static inline thread_local engine::Event<bool> ShowDetailButtonAction;
  static inline thread_local engine::Event<bool> SetCrownImageAction;  // true: the won crown
  static inline thread_local engine::Event<bool> OnReplayChanged;      // stop button shown, other buttons dimmed
  // Cleared screen: the flags before this win (clear, crown), its flag images, its two flag animations.
  static inline thread_local engine::Event<bool, bool> UpdateLastResultFlagsAction;
  static inline thread_local engine::Event<> RefreshClearedFlagImagesAction;
  static inline thread_local std::function<engine::Routine()> ClearedClearFlagAnimation;
  static inline thread_local std::function<engine::Routine()> ClearedCrownFlagAnimation;
  // Tutorial hint of level "2", the dialogue frame, the level map camera's controller.
  static inline thread_local engine::Event<> HideLevel2HinterAction;
  static inline thread_local engine::Event<> HideDialogueFrameAction;
  static inline thread_local engine::Event<> SetCameraPositionToUISelectorAction;
  static inline thread_local engine::Event<> PlayLevelMapBGMAction;
  // Reminder notifications: the clear count when the manager is disabled.
  static inline thread_local engine::Event<int> CacheCountsAction;

  // Raised for every event sent to the flow, before it is sent (tests and tools watch the flow).
  static inline thread_local engine::Event<std::string_view> OnEventSent;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The flow's events for the turn loop: back to waiting for input, and the level failed.
  static constexpr std::string_view kGoInGame = "State/GoInGame";
  static constexpr std::string_view kGoFailed = "State/GoFailed";

  int currentLevelIndex = 0;
  Level* currentLevel = nullptr;
  int currentLevelOriginalIndex = 0;
  std::string currentLevelName;
  LevelType currentLevelType = LevelType::Normal;
  ExitDirection currentLevelExitDirection = ExitDirection::None;
  engine::ObjectRef currentLevelObject;  // the level's root; owned here
  engine::ObjectRef playerObject;        // the hero built into it
  Player* player = nullptr;
  int monsterCounts = 0;
  int currentLevelStandardActionCounts = 0;
  int currentLevelPlayerBestActionCounts = 0;
  std::string currentPlayerBestActionsDetail;

  PlayerProgress progress_;
  bool isFirstClear = false;
  bool isFirstGetCrown = false;
  bool willUpdateLevelInfoWhenBackToLevelMap = false;

  int CountDoorsToOpen() const;
  void SnapshotAndGoInGame();
  void HideTutorialHinters();
  void BackToMapWithoutLevel();
  void MoveFocusEffectToHero();
  // Builds currentLevel's template; the flag turns true with the starting snapshot. Null (with
  // levelBuildProblems) when the template does not load.
  std::shared_ptr<bool> BuildCurrentLevel();
  void PlayLevelMusic();
  void FadeOutMusic(float seconds);
  void SetLevelMapCameraActive(bool on);
  void RewindConnectionTweens();
  void RestartConnectionTweens();
  void ShakeCamera(engine::GameObject* camera);
  void StartUpMainScene();
  void StopReplayAtThisStep();

  int doorsStillOpening_ = 0;
  int lastAutoRunStep_ = -1;  // the step the running replay did last
  bool attachedSaveStore_ = false;
  std::unique_ptr<Display> ownDisplay_;

  static inline thread_local GameManager* instance_ = nullptr;
  static void Register(GameManager* gm);

  // The level as the rules read it.
  const std::string& LevelName() const override { return currentLevelName; }
  LevelType Type() const override { return currentLevelType; }
  ExitDirection Exit() const override { return currentLevelExitDirection; }
  bool OnReplay() const override { return IsOnReplay(); }
  ParticleEffect* DieEffect() const override { return dieParticle; }
  ParticleEffect* DoorDustEffect() const override { return doorDustParticle; }
  void ShakeCamera() override { ShakeMainCamera(); }
  engine::EventToken idleToken_ = 0;
  engine::EventToken realFinishedToken_ = 0;
  engine::EventToken deadToken_ = 0;
  engine::EventToken recoveredToken_ = 0;
  engine::EventToken doorOpenedToken_ = 0;
  engine::EventToken goalToken_ = 0;
  engine::EventToken trapToken_ = 0;
  engine::EventToken undoFinishedToken_ = 0;
};
