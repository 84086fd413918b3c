// The main scene's start-up, the save data's load and wipe, and the screen and frame-rate settings.
#include "audio/GameAudioManager.h"
#include "core/Platform.h"
#include "core/PlatformManager.h"
#include "levelmap/LevelMapManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"

namespace {

// A saved screen setting below kFullScreenIndex is an index into this table, so 1 opens a 960 by
// 540 window. The number of entries has to stay equal to kFullScreenIndex, because that constant
// is the only bound checked before the table is read.
constexpr ScreenResolution kWindowed[] = {{480, 270}, {960, 540}, {1440, 810}, {1920, 1080}};
constexpr int kFullScreenIndex = 4;

}  // namespace

void GameManager::StartUpMainScene() {
  // Without a save store of the game's own, the engine's keeps the progress.
  if (!SaveDataManager::HasStore()) {
    // This comes before the first load, as the screen setting, progress and volumes below are all
    // read through SaveDataManager.
    SaveDataManager::Use(engine().saveStore());
    attachedSaveStore_ = true;
  }
  if (PlatformManager::GetPlatform() == Platform::STANDALONE) InitGameScreenSetting();
  globalAssets.focusMat.SetFloat("_Fill", 0.0f);
  globalAssets.sceneTransitionMat.SetFloat("_Fill", 0.0f);
  globalAssets.sceneTransitionMat.SetFloat("_Degrees", 0.0f);

  InitFromSavedData();
  InitCounts();
  TryToTriggerAchievementAtGameStart();
  UpdateFlagCounts();

  // The level list is filled from progress_, so this has to follow InitFromSavedData(). A scene
  // without a map skips it.
  if (LevelMapManager* map = LevelMapManager::Instance(&scene())) {
    map->InitAllLevelCellInfo();
    map->InitAllLevelListInfo(progress_);
  }
  // Off and on again: the camera's components start afresh with the map as it now is.
  SetLevelMapCameraActive(false);
  SetLevelMapCameraActive(true);
  isPromptOnRestart = SaveDataManager::LoadCurrentPromptOnRestartData();
  if (display) display->SetVSyncCount(0);
  SetFrameRate(SaveDataManager::LoadCurrentFrameRateData());
}

void GameManager::InitFromSavedData() {
  progress_.Load(SaveDataManager::LoadPlayerLevelShowData(), SaveDataManager::LoadPlayerLevelUnlockData(),
                 SaveDataManager::LoadPlayerLevelClearData(), SaveDataManager::LoadPlayerLevelHasCrownData(),
                 SaveDataManager::LoadPlayerBestActionCounts());
  // With an audio manager present, loading the volumes is left to it and the direct bus writes
  // below are skipped.
  if (GameAudioManager* audio = GameAudioManager::Instance(&scene())) {
    audio->LoadAllVolumes();
    return;
  }
  // A scene without the audio manager still gets its buses right.
  engine::AudioMixer& mixer = engine().audio();
  mixer.SetBusVolumeLinear(engine::kMasterBus, SaveDataManager::LoadMasterVolume());
  mixer.SetBusVolumeLinear(engine::kMusicBus, SaveDataManager::LoadMusicVolume());
  mixer.SetBusVolumeLinear(engine::kSfxBus, SaveDataManager::LoadSFXVolume());
}

// The empty save must be in place before InitFromSavedData() runs, since that call is what
// replaces the old progress still held in memory.
void GameManager::DeleteData() {
  SaveDataManager::DeleteSaveDataFile();
  SaveDataManager::CreateNewEmptyFileAndCache();
  SaveDataManager::Init();
  InitFromSavedData();
  InitCounts();
  UpdateFlagCounts();
  if (LevelMapManager* map = LevelMapManager::Instance(&scene())) {
    map->InitAllLevelCellInfo();
    map->InitAllLevelListInfo(progress_);
    map->ClearAllRoadsAndZones();
  }
}

void GameManager::InitGameScreenSetting() { SetScreenSetting(SaveDataManager::LoadScreenSettingData()); }

void GameManager::SetScreenSetting(int index) {
  if (!display) return;
  // An index outside 0 to 4, such as -1, matches neither branch and leaves the screen as it is.
  if (index >= 0 && index < kFullScreenIndex) {
    display->SetResolution(kWindowed[index].width, kWindowed[index].height, false);
  } else if (index == kFullScreenIndex) {
    const std::vector<ScreenResolution> modes = display->Resolutions();
    // The last mode is taken as the largest, which relies on Resolutions() listing sizes in
    // ascending order. An empty list falls back to 1920 by 1080.
    const ScreenResolution largest = modes.empty() ? ScreenResolution{1920, 1080} : modes.back();
    display->SetResolution(largest.width, largest.height, true);
  }
}

void GameManager::SetFrameRate(bool isHigh) {
  if (display) display->SetTargetFrameRate(isHigh ? 60 : 30);
}
