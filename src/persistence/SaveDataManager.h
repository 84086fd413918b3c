#pragma once
// Every key of the save file with its type and default, and the moments the file is written.
//
// All loads and saves go to the save store's in-memory cache; only StoreCachedDataToFile and
// CreateNewEmptyFileAndCache write the file. The store belongs to the engine: the game points the
// manager at it once at start-up (Use). Without a store, loads give the defaults and saves do nothing.
//
// A saved value of the wrong type takes its default; a per-level array of the wrong length is padded
// with the defaults (or cut) to kLevelCount entries, and one whose elements have the wrong type is
// replaced by its default. Each key's repair is logged once per run.
#include <string>
#include <vector>

#include "platform/engine/ServiceLog.h"

namespace engine {
class SaveStore;
}

class SaveDataManager {
 public:
  // Entries of every per-level array, indexed by a level's originalIndex.
  static constexpr int kLevelCount = 150;

  SaveDataManager() = delete;

  // Directs every load and save at store. Repair messages go to logger (stderr when empty).
  static void Use(engine::SaveStore& store, engine::LogSink logger = {});
  // Forgets the store, e.g. before it is destroyed.
  static void Detach();
  static bool HasStore();

  // Fresh default arrays.
  static void Init();

  static bool LoadHasShowedDialogue();
  static void SaveHasShowedDialogue(bool value);
  static bool LoadHasShowedEndDialogue();
  static void SaveHasShowedEndDialogue(bool value);
  static int LoadLastLevelIndex();
  static void SaveLastLevelIndex(int index);
  static std::string LoadCurrentLanguageData();
  static void SaveCurrentLanguageData(const std::string& str);
  static bool LoadCurrentFrameRateData();
  static void SaveCurrentFrameRateData(bool isHighFrameRate);
  static bool LoadCurrentPromptOnRestartData();
  static void SaveCurrentPromptOnRestartData(bool isOn);
  // The picture at whole-number scales only (black bars rather than a smoothed reduction).
  static bool LoadWholePixelsOnlyData();
  static void SaveWholePixelsOnlyData(bool isOn);
  static int LoadScreenSettingData();
  static void SaveScreenSettingData(int index);

  // Per-level flags. The per-index saves only ever set the entry to true; indices outside the
  // array are ignored.
  static std::vector<bool> LoadPlayerLevelShowData();
  static void SavePlayerLevelShowData(int index);
  static void SavePlayerLevelShowData(const std::vector<bool>& array);
  static std::vector<bool> LoadPlayerLevelUnlockData();
  static void SavePlayerLevelUnlockData(int index);
  static void SavePlayerLevelUnlockData(const std::vector<bool>& array);
  static std::vector<bool> LoadPlayerLevelClearData();
  static void SavePlayerLevelClearData(int index);
  static std::vector<bool> LoadPlayerLevelHasCrownData();
  static void SavePlayerLevelHasCrownData(int index);

  // Best results per level: 0 and "" for a level never won (or an index outside the array).
  static std::vector<int> LoadPlayerBestActionCounts();
  static int LoadPlayerBestActionCounts(int index);
  static void SavePlayerBestActionCounts(int index, int counts);
  static std::string LoadPlayerBestActionsDetail(int index);
  static void SavePlayerBestActionsDetail(int index, const std::string& detail);

  static float LoadMasterVolume();
  static void SaveMasterVolume(float volume);
  static float LoadMusicVolume();
  static void SaveMusicVolume(float volume);
  static float LoadSFXVolume();
  static void SaveSFXVolume(float volume);

  static bool LoadIfFinalLevelCleared();
  static void SaveFinalLevelCleared();

  // Writes the cache to the file (the store retries a failed write once and keeps the old save);
  // false when the write failed.
  static bool StoreCachedDataToFile();
  // Removes the save file; the cache is left as it is.
  static void DeleteSaveDataFile();
  // Empties the cache and writes it, so the file holds "{}".
  static void CreateNewEmptyFileAndCache();
};
