// Building, rebuilding and closing a level, and the wipe and iris that cover each change of scene.
#include <memory>

#include "audio/GameAudioManager.h"
#include "core/LevelNames.h"
#include "core/TagStrings.h"
#include "dungeon/Player.h"
#include "levelmap/Level.h"
#include "levelmap/LevelMapData.h"
#include "levelmap/LevelMapManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"
#include "play/LevelBuilder.h"
#include "play/LevelFile.h"
#include "dungeon/TutorialGate.h"

namespace {

// Runs the changes of scene as coroutines started by plain entry methods. One change is often
// split in two: the first covers the screen and hides views or the level, the next uncovers from
// the _Fill values left behind, so their order matters. Entering or restarting a level goes
// through InitLevelCoroutine, which has BuildCurrentLevel load the file and then waits for the
// builder's callback; afterwards levelLoadFailure decides between play and the way back to the
// map. Each path ends by sending the state machine one event, which moves the flow on.
constexpr std::string_view kGame = "Game";
constexpr std::string_view kFill = "_Fill";
constexpr std::string_view kDegrees = "_Degrees";
constexpr const char* kPreConnection = "PreConnectionAnimation";
constexpr const char* kPostConnection = "PostConnectionAnimation";
// An index into the map's level list, as SetCurrentLevel takes it, not an original index or a
// level name.
constexpr int kFirstLevelIndex = 2;
// Where a level's root stands in the main scene.
const engine::Vec3 kLevelPosition{0.0f, 1.5f, 0.0f};

std::string_view ViewName(UIViewName v) {
  switch (v) {
    case UIViewName::Cover: return "Cover";
    case UIViewName::InGame: return "InGame";
    case UIViewName::Cleared: return "Cleared";
  }
  return "Cover";
}

// A tween of one effect parameter.
engine::Tween TweenEffect(engine::TweenManager& tweens, EffectMaterial& mat, std::string_view name, float end, double seconds,
                          engine::Ease ease) {
  // The tween runs on after this call returns, so its callbacks hold a pointer to the material and
  // their own copy of the name. The material must outlive the tween; the text behind `name` need
  // not.
  EffectMaterial* m = &mat;
  const std::string param(name);
  return tweens.ToFloat([m, param] { return m->GetFloat(param); }, [m, param](float v) { m->SetFloat(param, v); }, end, seconds)
      .SetEase(ease);
}

}  // namespace

// Selects a level by its list index. An index the list does not hold leaves the former selection
// as it was, though SetupRelativeLevels has already run for it. currentLevel points at the map's
// own record, so flags written through it on a win are seen by the map as well.
void GameManager::SetCurrentLevel(int index) {
  LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (map) map->SetupRelativeLevels(index);
  if (!map || !map->levelList.Contains(index)) return;
  Level& record = map->levelList[index];
  currentLevelIndex = index;
  currentLevel = &record;
  currentLevelOriginalIndex = record.originalIndex;
  currentLevelName = record.levelName;
  currentLevelType = record.type;
  currentLevelExitDirection = record.exitDirection;
}

// Sets only the three identity fields; the record pointer and the indexes stay. When a record is
// held, BuildCurrentLevel overwrites these fields from it after the build.
void GameManager::SetLevelIdentity(std::string name, LevelType type, ExitDirection exit) {
  currentLevelName = std::move(name);
  currentLevelType = type;
  currentLevelExitDirection = exit;
}

// Reading clears the flag, so one win causes one refresh of the map: a second call returns false
// until another win sets it again.
bool GameManager::TakeLevelInfoUpdate() {
  const bool had = willUpdateLevelInfoWhenBackToLevelMap;
  willUpdateLevelInfoWhenBackToLevelMap = false;
  return had;
}

void GameManager::HideTutorialHinters() {
  TutorialGate::HideAction();
  HideLevel2HinterAction.Invoke();
}

// A level file that did not load leaves nothing to play, from whichever way the level was entered:
// back to the map, which names the file, with the level's screens and any replay put away.
void GameManager::BackToMapWithoutLevel() {
  engine::UIViewService& ui = engine().ui();
  // Visibility is checked because a load can fail at two moments: on entry, before InGame has been
  // shown, or on a restart, while it is still up.
  for (std::string_view view : {"InGameOptions", "InGame"}) {
    if (ui.IsVisible(kGame, view)) ui.Hide(kGame, view, false);
  }
  HideTutorialHinters();
  SetIsOnReplay(false);
  SendEventToSelfFSM("State/GoLevelMap");
}

// Run just before each iris tween, so the iris closes or opens around the hero. After a rebuild it
// must run again, since playerObject may then stand elsewhere. With either object gone the effect
// stays where it was.
void GameManager::MoveFocusEffectToHero() {
  engine::GameObject* focus = focusEffect.get();
  engine::GameObject* hero = playerObject.get();
  if (focus && hero) focus->transform().SetPosition(hero->transform().position());
}

void GameManager::PlayLevelMusic() {
  if (GameAudioManager* audio = GameAudioManager::Instance(&scene())) audio->PlayLevelBGM(currentLevelType);
}

void GameManager::FadeOutMusic(float seconds) {
  if (GameAudioManager* audio = GameAudioManager::Instance(&scene())) audio->FadeOutBGMVolume(seconds);
}

void GameManager::SetLevelMapCameraActive(bool on) {
  if (engine::GameObject* cam = levelMapCamera.get()) cam->SetActive(on);
}

// Used while the map is being put away; RestartConnectionTweens is the counterpart that plays the
// same two tweens when the map comes back.
void GameManager::RewindConnectionTweens() {
  engine().tweens().Rewind(kPreConnection);
  engine().tweens().Rewind(kPostConnection);
}

void GameManager::RestartConnectionTweens() {
  engine().tweens().Restart(kPreConnection);
  engine().tweens().Restart(kPostConnection);
}

void GameManager::CalcMonsterCounts() {
  std::vector<engine::GameObject*> found;
  scene().FindGameObjectsWithTag(TagStrings::Monster, found);
  // Taken before `found` is used again. The sum relies on the second search replacing the
  // contents: 3 monsters and 1 large one give 4.
  int n = static_cast<int>(found.size());
  scene().FindGameObjectsWithTag(TagStrings::LargeMonster, found);
  monsterCounts = n + static_cast<int>(found.size());
}

// Takes over the references to a built level and looks up the Player component once. Nothing held
// before is destroyed here, and a null hero leaves `player` null too.
void GameManager::HoldLevel(engine::GameObject* root, engine::GameObject* hero, int monsters) {
  currentLevelObject = root;
  playerObject = hero;
  player = hero ? hero->GetComponent<Player>() : nullptr;
  monsterCounts = monsters;
}

// Disabled first, so the objects leave every callback at once.
void GameManager::DestoryCurrentLevelObject() {
  for (engine::ObjectRef* ref : {&playerObject, &currentLevelObject}) {
    if (engine::GameObject* go = ref->get()) {
      go->SetActive(false);
      scene().Destroy(go);
    }
    *ref = nullptr;
  }
  player = nullptr;
}

// Loads and builds the selected level. On failure it returns null, with levelLoadFailure holding
// the first error and the previous level destroyed. On success it returns a flag that turns true
// when the builder calls back. Problems reported by the builder are only added to
// levelBuildProblems; they do not stop the level from being played.
std::shared_ptr<bool> GameManager::BuildCurrentLevel() {
  LevelMapData* data = LevelMapData::Instance(&scene());
  const std::string path = currentLevel && data ? data->TemplatePath(currentLevel->templateName) : std::string();
  LevelFileResult file = path.empty() ? LevelFileResult{} : LoadLevelFile(path);
  // A level without a path gets an entry in the same error list a bad file fills, so the branch
  // below reports both alike.
  if (path.empty()) {
    file.errors.push_back({currentLevel ? currentLevel->templateName : std::string(), 0, 0,
                           "level \"" + currentLevelName + "\" has no level file"});
  }
  if (!file.ok()) {
    for (const LevelFileError& e : file.errors) levelBuildProblems.push_back(e.ToString());
    levelLoadFailure = file.errors.front().ToString();
    DestoryCurrentLevelObject();
    return nullptr;
  }
  // The coroutines test this text after every build, so one left from an earlier failure would
  // send a good level back to the map.
  levelLoadFailure.clear();
  std::vector<std::string> problems;
  // Shared between the callback and the waiting coroutine, so setting it stays valid even if one
  // of them has let go.
  auto done = std::make_shared<bool>(false);
  engine::GameObject* root = LevelBuilder::Build(*this, file.level, [done] { *done = true; }, problems);
  for (std::string& p : problems) levelBuildProblems.push_back(std::move(p));
  root->transform().localPosition = kLevelPosition;
  // The record names the level, whatever its file says.
  if (currentLevel) {
    currentLevelName = currentLevel->levelName;
    currentLevelType = currentLevel->type;
    currentLevelExitDirection = currentLevel->exitDirection;
  }
  // Counts by tag in the scene, replacing any number given through HoldLevel.
  CalcMonsterCounts();
  // The starting snapshot comes one frame later; the caller waits for it through `done`.
  return done;
}

// Gives no result of its own: it ends the same way whether or not the level loaded, so each caller
// must test levelLoadFailure before uncovering the screen.
engine::Routine GameManager::InitLevelCoroutine() {
  std::shared_ptr<bool> done = BuildCurrentLevel();
  if (!done) {
    // Nothing to play: the flow still moves on, and the turn driver ends any input at once.
    HistoryManager::Reset.Invoke();
    co_await engine::NextFrame{};
    co_return;
  }
  // A raw pointer: the flag itself stays alive in this frame (captured objects in an awaited
  // temporary are not safe with g++ 12).
  const bool* ready = done.get();
  co_await engine::WaitUntil([ready] { return *ready; });
}

// Covers the screen with the wipe in one second, hides the last view behind it and leaves the iris
// closed. The caller can then swap what lies underneath, and a later step has to open the iris.
engine::Routine GameManager::TransitOutByLevelSelection() {
  globalAssets.sceneTransitionMat.SetFloat(kDegrees, 0.0f);
  engine::Tween t = TweenEffect(engine().tweens(), globalAssets.sceneTransitionMat, kFill, 1.0f, 1.0, engine::Ease::Linear);
  GameAudioManager::PlaySceneTransitionSound();
  co_await engine::WaitForCompletion(t);
  engine::UIViewService& ui = engine().ui();
  // The Cleared view is shown on top of InGame, which is still up, so leaving from it means hiding
  // both.
  if (lastViewName == UIViewName::Cleared) ui.Hide(kGame, "InGame", false);
  ui.Hide(kGame, ViewName(lastViewName), false);
  // The iris takes over from the wipe.
  globalAssets.focusMat.SetFloat(kFill, 1.0f);
  globalAssets.sceneTransitionMat.SetFloat(kFill, 0.0f);
}

engine::Routine GameManager::TransitInToInGame() {
  co_await engine::WaitForSeconds(0.2);
  engine().ui().Show(kGame, "InGame", true);
  MoveFocusEffectToHero();
  // The iris opens in two stages. From 1.0 it goes to 0.975, a small opening around the hero,
  // holds for 0.4 seconds, then runs to 0.0. With the waits the whole entry takes about 0.2 + 0.5
  // + 0.4 + 0.5 = 1.6 seconds.
  engine::Tween open = TweenEffect(engine().tweens(), globalAssets.focusMat, kFill, 0.975f, 0.5, engine::Ease::OutBack);
  GameAudioManager::PlayLevelInFirstSound();
  PlayLevelMusic();
  co_await engine::WaitForCompletion(open);
  co_await engine::WaitForSeconds(0.4);
  engine::Tween full = TweenEffect(engine().tweens(), globalAssets.focusMat, kFill, 0.0f, 0.5, engine::Ease::InOutQuart);
  GameAudioManager::PlayLevelInSound();
  co_await engine::WaitForCompletion(full);
}

engine::Routine GameManager::TransitInToLevelMapCoroutine() {
  engine().ui().Show(kGame, "LevelMap", false);
  // The wipe is set to full and the closed iris removed with no wait in between, so the cover
  // changes hands in one step. The angle is 180 here and 0 on the way out.
  globalAssets.sceneTransitionMat.SetFloat(kFill, 1.0f);
  globalAssets.sceneTransitionMat.SetFloat(kDegrees, 180.0f);
  globalAssets.focusMat.SetFloat(kFill, 0.0f);
  engine::Tween t = TweenEffect(engine().tweens(), globalAssets.sceneTransitionMat, kFill, 0.0f, 1.0, engine::Ease::Linear);
  GameAudioManager::PlaySceneTransitionSound();
  co_await engine::WaitForCompletion(t);
}

// The shorter opening after a restart, from the closed iris RestartCoroutine leaves. The tween is
// already running during the 0.2 second wait, which only delays the sound, so the whole takes
// about 1 second, not 1.2.
engine::Routine GameManager::FastTransitSceneInEffect() {
  MoveFocusEffectToHero();
  engine::Tween t = TweenEffect(engine().tweens(), globalAssets.focusMat, kFill, 0.0f, 1.0, engine::Ease::InOutQuart);
  co_await engine::WaitForSeconds(0.2);
  GameAudioManager::PlayLevelInSound();
  co_await engine::WaitForCompletion(t);
}

void GameManager::FadeLevelIn() {
  HideTutorialHinters();
  StartCoroutine(FadeLevelInCoroutine());
}

engine::Routine GameManager::FadeLevelInCoroutine() {
  FadeOutMusic(1.0f);
  co_await TransitOutByLevelSelection();
  engine().ui().Hide(kGame, "LevelMap", false);
  SetLevelMapCameraActive(false);
  RewindConnectionTweens();
  // Reads the record chosen through SetCurrentLevel, so that call must come first. Done while the
  // screen is covered, before InGame is shown.
  UpdateLevelInfo();
  co_await InitLevelCoroutine();
  // BackToMapWithoutLevel sends its own event; without the return a finished event would follow
  // it.
  if (!levelLoadFailure.empty()) {
    BackToMapWithoutLevel();
    co_return;
  }
  co_await TransitInToInGame();
  SendEventToSelfFSM(engine::StateMachine::kFinished);
}

void GameManager::FadeToDialogue() { StartCoroutine(FadeToDialogueCoroutine()); }

// Covers and clears the screen like FadeLevelInCoroutine but builds no level. The iris stays
// closed until FadeLevel1InCoroutine opens it through TransitInToInGame.
engine::Routine GameManager::FadeToDialogueCoroutine() {
  co_await TransitOutByLevelSelection();
  engine().ui().Hide(kGame, "Cover", false);
  engine().ui().Hide(kGame, "LevelMap", false);
  SetLevelMapCameraActive(false);
  RewindConnectionTweens();
  if (LevelMapManager* map = LevelMapManager::Instance(&scene())) map->ShowLevelMap();
  co_await engine::WaitForSeconds(0.5);
  SendEventToSelfFSM(engine::StateMachine::kFinished);
}

void GameManager::FadeLevel1In() { StartCoroutine(FadeLevel1InCoroutine()); }

// Leads from the dialogue into the first level. It selects the level itself, since nothing was
// picked on the map, and starts from an iris that is already closed, so it has no covering step.
engine::Routine GameManager::FadeLevel1InCoroutine() {
  engine().ui().Hide(kGame, "Dialogue", true);
  HideDialogueFrameAction.Invoke();
  co_await engine::WaitForSeconds(0.5);
  SetCurrentLevel(kFirstLevelIndex);
  UpdateLevelInfo();
  co_await InitLevelCoroutine();
  if (!levelLoadFailure.empty()) {
    BackToMapWithoutLevel();
    co_return;
  }
  // Only a level that can be played is remembered as the one the map opens on.
  SaveDataManager::SaveLastLevelIndex(kFirstLevelIndex);
  co_await TransitInToInGame();
  SendEventToSelfFSM(engine::StateMachine::kFinished);
}

// Only the hint that belongs to the level by name is hidden; other levels touch neither.
void GameManager::Restart() {
  if (LevelNames::IsFirst(currentLevelName)) TutorialGate::HideAction();
  if (LevelNames::IsSecond(currentLevelName)) HideLevel2HinterAction.Invoke();
  StartCoroutine(RestartCoroutine());
}

// Closes the iris, rebuilds and opens it again. The selection is unchanged, so UpdateLevelInfo is
// not repeated, but the level file is loaded afresh.
engine::Routine GameManager::RestartCoroutine() {
  MoveFocusEffectToHero();
  engine::Tween close = TweenEffect(engine().tweens(), globalAssets.focusMat, kFill, 1.0f, 0.5, engine::Ease::Linear);
  GameAudioManager::PlayLevelOutSound();
  co_await engine::WaitForCompletion(close);
  co_await engine::WaitForSeconds(0.5);
  co_await InitLevelCoroutine();
  if (!levelLoadFailure.empty()) {
    BackToMapWithoutLevel();
    co_return;
  }
  co_await FastTransitSceneInEffect();
  SendEventToSelfFSM(engine::StateMachine::kFinished);
}

void GameManager::CloseLevel() {
  HideTutorialHinters();
  StartCoroutine(CloseLevelCoroutine());
}

engine::Routine GameManager::CloseLevelCoroutine() {
  FadeOutMusic(1.0f);
  engine::UIViewService& ui = engine().ui();
  if (ui.IsVisible(kGame, "InGameOptions")) ui.Hide(kGame, "InGameOptions", true);
  ui.Hide(kGame, "InGame", true);
  MoveFocusEffectToHero();
  engine::Tween close = TweenEffect(engine().tweens(), globalAssets.focusMat, kFill, 1.0f, 0.5, engine::Ease::Linear);
  GameAudioManager::PlayLevelOutSound();
  co_await engine::WaitForCompletion(close);
  co_await engine::WaitForSeconds(0.5);
  // Waits for the closed iris so the level does not vanish in view, and MoveFocusEffectToHero
  // above still needed the hero.
  DestoryCurrentLevelObject();
  // The end dialogue is shown once: the flag is saved before the event goes out, so closing the
  // final level again leads to the map.
  if (LevelNames::IsFinal(currentLevelName) && progress_.wasClearedLastLevel && !SaveDataManager::LoadHasShowedEndDialogue()) {
    SaveDataManager::SaveHasShowedEndDialogue(true);
    SendEventToSelfFSM("State/GoEndDialogue");
  } else {
    SendEventToSelfFSM("State/GoLevelMap");
  }
}

void GameManager::FadeToLevelMap() { StartCoroutine(FadeToLevelMapCoroutine()); }

// The camera and connection tweens are brought back while the screen is still covered, then the
// wipe uncovers the map. The finished event goes out on both paths, after the extra work when
// there is any.
engine::Routine GameManager::FadeToLevelMapCoroutine() {
  RestartConnectionTweens();
  SetLevelMapCameraActive(true);
  SetCameraPositionToUISelectorAction.Invoke();
  co_await TransitInToLevelMapCoroutine();
  PlayLevelMapBGMAction.Invoke();
  engine().ui().Show(kGame, "LevelMap", true);
  // Coming back without a recorded change ends here. After one, the map's refresh is awaited first
  // and the rating prompt considered next, so the prompt cannot cut into the refresh.
  if (!TakeLevelInfoUpdate()) {
    SendEventToSelfFSM(engine::StateMachine::kFinished);
    co_return;
  }
  if (LevelMapManager* map = LevelMapManager::Instance(&scene())) co_await map->UpdateLevelInfo();
  co_await TryToAskRatingCoroutine();
  SendEventToSelfFSM(engine::StateMachine::kFinished);
}

void GameManager::ShakeCamera(engine::GameObject* camera) {
  if (!camera) return;
  engine::TweenManager& tweens = engine().tweens();
  // An earlier shake ends first, so the position remembered is the resting one.
  tweens.Kill(engine::TweenKey(static_cast<const void*>(camera)), true);
  const engine::Vec3 rest = camera->transform().localPosition;
  // The camera may be destroyed before the shake ends, so the callback asks the reference again
  // instead of keeping the raw pointer.
  engine::ObjectRef ref(camera);
  tweens.ShakePosition(*camera, 0.25, {0.25f, 0.25f, 0.0f}, 50, 150, false, true).OnComplete([ref, rest] {
    if (engine::GameObject* c = ref.get()) c->transform().localPosition = rest;
  });
}

// The count goes up even when there is no camera to move; shakes of the map camera are not
// counted.
void GameManager::ShakeMainCamera() {
  ++cameraShakeCount;
  ShakeCamera(mainCamera.get());
}

void GameManager::ShakeLevelMapCamera() { ShakeCamera(levelMapCamera.get()); }
