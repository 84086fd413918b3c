/*
 * Maps each saved setting and per-level result to a key in the engine's save store. Scalar loads
 * go mostly through LoadScalar and array loads through LoadArray, which replace or resize values
 * that do not fit and report it through ReportRepair. Changing one level's entry means loading the
 * whole array, setting the entry and storing the array again. The store pointer, logger, reported
 * keys and default arrays are shared in one per-thread State, so Use has to run on the thread that
 * loads and saves.
 */
#include "persistence/SaveDataManager.h"

#include <set>
#include <string_view>

#include "platform/engine/JsonFileSaveStore.h"
#include "platform/engine/SaveStore.h"

namespace {

// These strings are the names under which values are saved. Changing one makes existing saves look
// as if the value were missing, so loads give its default.
constexpr std::string_view kHasShowedDialogue = "HasShowedDialogue";
constexpr std::string_view kHasShowedEndDialogue = "HasShowedEndDialogue";
constexpr std::string_view kLastLevelIndex = "LastLevelIndex";
constexpr std::string_view kCurrentLanguage = "CurrentLanguage";
constexpr std::string_view kCurrentFrameRate = "CurrentFrameRate";
constexpr std::string_view kCurrentPromptOnRestart = "CurrentPromptOnRestart";
constexpr std::string_view kWholePixelsOnly = "WholePixelsOnly";
constexpr std::string_view kScreenSettingData = "ScreenSettingData";
constexpr std::string_view kPlayerLevelShowData = "PlayerLevelShowData";
constexpr std::string_view kPlayerLevelUnlockData = "PlayerLevelUnlockData";
constexpr std::string_view kPlayerLevelClearData = "PlayerLevelClearData";
constexpr std::string_view kPlayerLevelHasCrownData = "PlayerLevelHasCrownData";
constexpr std::string_view kPlayerBestActionCounts = "PlayerBestActionCounts";
constexpr std::string_view kPlayerBestActionsDetailData = "PlayerBestActionsDetailData";
constexpr std::string_view kMasterVolume = "MasterVolume";
constexpr std::string_view kMusicVolume = "MusicVolume";
constexpr std::string_view kSFXVolume = "SFXVolume";
constexpr std::string_view kIfFinalLevelCleared = "IfFinalLevelCleared";

constexpr int kLastLevelIndexDefault = 2;
constexpr int kScreenSettingDefault = 4;  // the device's largest resolution, full screen
constexpr float kMasterVolumeDefault = 1.0f;
constexpr float kMusicVolumeDefault = 0.307f;
constexpr float kSFXVolumeDefault = 0.406f;

constexpr std::size_t kCount = SaveDataManager::kLevelCount;

// The lengths here decide the length of each loaded or saved array, because Fit works to the size
// of the defaults. They have to stay at kCount, since the index checks rely on kLevelCount.
struct DefaultArrays {
  std::vector<bool> show = std::vector<bool>(kCount, false);
  std::vector<bool> unlock = std::vector<bool>(kCount, false);
  std::vector<bool> clear = std::vector<bool>(kCount, false);
  std::vector<bool> crown = std::vector<bool>(kCount, false);
  std::vector<int> bestCounts = std::vector<int>(kCount, 0);
  std::vector<std::string> bestDetails = std::vector<std::string>(kCount);  // "" for a level never won
};

// The store is the engine's; this only points at it.
struct State {
  engine::SaveStore* store = nullptr;
  engine::LogSink logger = engine::OrStderr({});
  std::set<std::string, std::less<>> reportedKeys;  // repairs already logged in this run
  DefaultArrays defaults;
};

// Each thread has its own store pointer, logger and defaults; a thread on which Use has not run
// behaves as if there were no store.
State& S() {
  static thread_local State state;
  return state;
}

// Valid indices are 0 to 149. The per-index functions check this before they touch an array.
bool InRange(int index) { return index >= 0 && index < SaveDataManager::kLevelCount; }

// The insert into reportedKeys doubles as the test: it fails for a key already reported, and the
// repeat is dropped. The set is cleared by Use, Detach and CreateNewEmptyFileAndCache, after which
// the same key can be logged again.
void ReportRepair(std::string_view key, const std::string& what) {
  State& s = S();
  if (!s.reportedKeys.insert(std::string(key)).second) return;
  std::string source = "Save data";
  // Only a JSON file store has a path to show; with another kind of store the message starts with
  // the plain "Save data".
  if (const auto* file = dynamic_cast<const engine::JsonFileSaveStore*>(s.store)) {
    source = "Save file " + file->FilePath().string();
  }
  s.logger(source + ": \"" + std::string(key) + "\" " + what);
}

// Reads the store without a check, so it is called only after a load has found one.
std::string Holds(std::string_view key) {
  return std::string("holds ") + engine::SaveValueTypeName(S().store->TypeOf(key));
}

// The store gives the default for a missing or mistyped value and says which it was.
template <class T, class Get>
T LoadScalar(std::string_view key, T defaultValue, Get get) {
  // The getter comes in as a member pointer, so one function serves bool, int and float alike. T
  // follows from the default value, which therefore has to match the getter's type.
  engine::SaveStore* store = S().store;
  if (!store) return defaultValue;
  bool wrongType = false;
  T value = (store->*get)(key, defaultValue, &wrongType);
  if (wrongType) ReportRepair(key, Holds(key) + "; using the default");
  return value;
}

// Brings values to exactly the length of defaults and keeps the entries they share. With 100 saved
// entries and 150 defaults, default entries 100 to 149 are appended at the same indices; with 160,
// the last ten are dropped.
template <class T>
void Fit(std::vector<T>& values, const std::vector<T>& defaults) {
  if (values.size() < defaults.size()) {
    values.insert(values.end(), defaults.begin() + static_cast<std::ptrdiff_t>(values.size()), defaults.end());
  }
  values.resize(defaults.size());
}

// Missing gives the defaults, a mistyped array is replaced by them, a short one is padded with
// them and a long one is cut.
template <class T, class Get>
std::vector<T> LoadArray(std::string_view key, const std::vector<T>& defaults, Get get) {
  engine::SaveStore* store = S().store;
  // A missing key is normal on a new game, so it gives the defaults without a repair message.
  if (!store || !store->HasKey(key)) return defaults;
  bool wrongType = false;
  std::vector<T> values = (store->*get)(key, {}, &wrongType);
  if (wrongType) {
    ReportRepair(key, Holds(key) + "; using the defaults");
    return defaults;
  }
  if (values.size() != defaults.size()) {
    // The message is built before Fit runs, because it names the length found in the save.
    const bool isShort = values.size() < defaults.size();
    ReportRepair(key, "holds " + std::to_string(values.size()) + " entries; " +
                          (isShort ? "padded with the defaults to " : "cut to ") + std::to_string(defaults.size()));
    // Only the returned copy is repaired. The store keeps the old array until a save for this key
    // writes the full-length one.
    Fit(values, defaults);
  }
  return values;
}

// The show and unlock defaults keep the first level visible and playable on a new game.
std::vector<bool> WithFirstLevelOpen(std::vector<bool> flags) {
  // The vector is taken by value, so the shared defaults stay unchanged. Callers use the result
  // only as defaults: an array saved at full length with false in its first entry keeps that
  // false.
  flags[0] = true;
  return flags;
}

std::vector<bool> LoadFlags(std::string_view key, const std::vector<bool>& defaults) {
  return LoadArray(key, defaults, &engine::SaveStore::GetBoolArray);
}

// Reads, changes and writes back the whole array. LoadFlags returns one entry per level even from
// a short save, so an index that passes InRange is inside it. Setting a flag that is already true
// changes nothing.
void SaveFlag(std::string_view key, const std::vector<bool>& defaults, int index) {
  if (!S().store || !InRange(index)) return;
  std::vector<bool> flags = LoadFlags(key, defaults);
  flags[static_cast<std::size_t>(index)] = true;
  S().store->SetBoolArray(key, flags);
}

// A whole array handed in is saved at the level count, as a loaded one would be.
void SaveFlags(std::string_view key, const std::vector<bool>& defaults, std::vector<bool> flags) {
  if (!S().store) return;
  // A short array gets its missing tail from the defaults, so an empty show or unlock array still
  // opens the first level.
  Fit(flags, defaults);
  S().store->SetBoolArray(key, flags);
}

std::vector<std::string> LoadDetails() {
  return LoadArray(kPlayerBestActionsDetailData, S().defaults.bestDetails, &engine::SaveStore::GetStringArray);
}

}  // namespace

// Clears the reported keys so that repairs found in the new store are logged even if the previous
// one had the same. The store is held by pointer and has to outlive its use here, or be released
// with Detach.
void SaveDataManager::Use(engine::SaveStore& store, engine::LogSink logger) {
  State& s = S();
  s.store = &store;
  s.logger = engine::OrStderr(std::move(logger));
  s.reportedKeys.clear();
}

// The logger and the default arrays stay; only the store and the record of reported keys go.
void SaveDataManager::Detach() {
  S().store = nullptr;
  S().reportedKeys.clear();
}

bool SaveDataManager::HasStore() { return S().store != nullptr; }

// Resets only the defaults in memory; the store and its values are not touched.
void SaveDataManager::Init() { S().defaults = DefaultArrays{}; }

bool SaveDataManager::LoadHasShowedDialogue() {
  return LoadScalar(kHasShowedDialogue, false, &engine::SaveStore::GetBool);
}
void SaveDataManager::SaveHasShowedDialogue(bool value) {
  if (S().store) S().store->SetBool(kHasShowedDialogue, value);
}

bool SaveDataManager::LoadHasShowedEndDialogue() {
  return LoadScalar(kHasShowedEndDialogue, false, &engine::SaveStore::GetBool);
}
void SaveDataManager::SaveHasShowedEndDialogue(bool value) {
  if (S().store) S().store->SetBool(kHasShowedEndDialogue, value);
}

int SaveDataManager::LoadLastLevelIndex() {
  return LoadScalar(kLastLevelIndex, kLastLevelIndexDefault, &engine::SaveStore::GetInt);
}
void SaveDataManager::SaveLastLevelIndex(int index) {
  if (S().store) S().store->SetInt(kLastLevelIndex, index);
}

// The empty string means that no language was saved. LocalizationManager::StartLanguage passes it
// on to the service as it is.
std::string SaveDataManager::LoadCurrentLanguageData() {
  engine::SaveStore* store = S().store;
  if (!store) return {};
  bool wrongType = false;
  std::string value = store->GetString(kCurrentLanguage, {}, &wrongType);
  if (wrongType) ReportRepair(kCurrentLanguage, Holds(kCurrentLanguage) + "; using the default");
  return value;
}
void SaveDataManager::SaveCurrentLanguageData(const std::string& str) {
  if (S().store) S().store->SetString(kCurrentLanguage, str);
}

// The high frame rate is on until the player's choice is saved, unlike the other boolean settings,
// which start as false.
bool SaveDataManager::LoadCurrentFrameRateData() {
  return LoadScalar(kCurrentFrameRate, true, &engine::SaveStore::GetBool);
}
void SaveDataManager::SaveCurrentFrameRateData(bool isHighFrameRate) {
  if (S().store) S().store->SetBool(kCurrentFrameRate, isHighFrameRate);
}

bool SaveDataManager::LoadCurrentPromptOnRestartData() {
  return LoadScalar(kCurrentPromptOnRestart, false, &engine::SaveStore::GetBool);
}
void SaveDataManager::SaveCurrentPromptOnRestartData(bool isOn) {
  if (S().store) S().store->SetBool(kCurrentPromptOnRestart, isOn);
}

bool SaveDataManager::LoadWholePixelsOnlyData() { return LoadScalar(kWholePixelsOnly, false, &engine::SaveStore::GetBool); }
void SaveDataManager::SaveWholePixelsOnlyData(bool isOn) {
  if (S().store) S().store->SetBool(kWholePixelsOnly, isOn);
}

int SaveDataManager::LoadScreenSettingData() {
  return LoadScalar(kScreenSettingData, kScreenSettingDefault, &engine::SaveStore::GetInt);
}
void SaveDataManager::SaveScreenSettingData(int index) {
  if (S().store) S().store->SetInt(kScreenSettingData, index);
}

std::vector<bool> SaveDataManager::LoadPlayerLevelShowData() {
  // The defaults with the first level open go to the load and to both saves alike, so padding a
  // short array gives the same entries on each path.
  return LoadFlags(kPlayerLevelShowData, WithFirstLevelOpen(S().defaults.show));
}
void SaveDataManager::SavePlayerLevelShowData(int index) {
  SaveFlag(kPlayerLevelShowData, WithFirstLevelOpen(S().defaults.show), index);
}
void SaveDataManager::SavePlayerLevelShowData(const std::vector<bool>& array) {
  SaveFlags(kPlayerLevelShowData, WithFirstLevelOpen(S().defaults.show), array);
}

std::vector<bool> SaveDataManager::LoadPlayerLevelUnlockData() {
  return LoadFlags(kPlayerLevelUnlockData, WithFirstLevelOpen(S().defaults.unlock));
}
void SaveDataManager::SavePlayerLevelUnlockData(int index) {
  SaveFlag(kPlayerLevelUnlockData, WithFirstLevelOpen(S().defaults.unlock), index);
}
void SaveDataManager::SavePlayerLevelUnlockData(const std::vector<bool>& array) {
  SaveFlags(kPlayerLevelUnlockData, WithFirstLevelOpen(S().defaults.unlock), array);
}

std::vector<bool> SaveDataManager::LoadPlayerLevelClearData() {
  return LoadFlags(kPlayerLevelClearData, S().defaults.clear);
}
void SaveDataManager::SavePlayerLevelClearData(int index) {
  SaveFlag(kPlayerLevelClearData, S().defaults.clear, index);
}

std::vector<bool> SaveDataManager::LoadPlayerLevelHasCrownData() {
  return LoadFlags(kPlayerLevelHasCrownData, S().defaults.crown);
}
void SaveDataManager::SavePlayerLevelHasCrownData(int index) {
  SaveFlag(kPlayerLevelHasCrownData, S().defaults.crown, index);
}

std::vector<int> SaveDataManager::LoadPlayerBestActionCounts() {
  return LoadArray(kPlayerBestActionCounts, S().defaults.bestCounts, &engine::SaveStore::GetIntArray);
}
// Loads and copies the whole array for one entry; a caller that needs many levels does better with
// the overload that returns them all.
int SaveDataManager::LoadPlayerBestActionCounts(int index) {
  if (!InRange(index)) return 0;
  return LoadPlayerBestActionCounts()[static_cast<std::size_t>(index)];
}
// Stores the count as given, without comparing it to the earlier one, so deciding whether a result
// is better is up to the caller.
void SaveDataManager::SavePlayerBestActionCounts(int index, int counts) {
  if (!S().store || !InRange(index)) return;
  std::vector<int> all = LoadPlayerBestActionCounts();
  all[static_cast<std::size_t>(index)] = counts;
  S().store->SetIntArray(kPlayerBestActionCounts, all);
}

std::string SaveDataManager::LoadPlayerBestActionsDetail(int index) {
  if (!InRange(index)) return {};
  // LoadDetails gives one entry per level with or without a store, so the checked index is enough.
  return LoadDetails()[static_cast<std::size_t>(index)];
}
// Detail and count are saved under separate keys by separate calls, so a new best result needs
// both to keep them in agreement.
void SaveDataManager::SavePlayerBestActionsDetail(int index, const std::string& detail) {
  if (!S().store || !InRange(index)) return;
  std::vector<std::string> all = LoadDetails();
  all[static_cast<std::size_t>(index)] = detail;
  S().store->SetStringArray(kPlayerBestActionsDetailData, all);
}

// Volumes are loaded and saved as they are, with no limit to a range here.
float SaveDataManager::LoadMasterVolume() {
  return LoadScalar(kMasterVolume, kMasterVolumeDefault, &engine::SaveStore::GetFloat);
}
void SaveDataManager::SaveMasterVolume(float volume) {
  if (S().store) S().store->SetFloat(kMasterVolume, volume);
}

float SaveDataManager::LoadMusicVolume() {
  return LoadScalar(kMusicVolume, kMusicVolumeDefault, &engine::SaveStore::GetFloat);
}
void SaveDataManager::SaveMusicVolume(float volume) {
  if (S().store) S().store->SetFloat(kMusicVolume, volume);
}

float SaveDataManager::LoadSFXVolume() {
  return LoadScalar(kSFXVolume, kSFXVolumeDefault, &engine::SaveStore::GetFloat);
}
void SaveDataManager::SaveSFXVolume(float volume) {
  if (S().store) S().store->SetFloat(kSFXVolume, volume);
}

bool SaveDataManager::LoadIfFinalLevelCleared() {
  return LoadScalar(kIfFinalLevelCleared, false, &engine::SaveStore::GetBool);
}
// Takes no value because the mark is only ever set; CreateNewEmptyFileAndCache removes it along
// with everything else.
void SaveDataManager::SaveFinalLevelCleared() {
  if (S().store) S().store->SetBool(kIfFinalLevelCleared, true);
}

// Gives false without a store too, so false does not always mean a failed write.
bool SaveDataManager::StoreCachedDataToFile() { return S().store && S().store->Flush(); }

void SaveDataManager::DeleteSaveDataFile() {
  if (S().store) S().store->DeleteSaveFile();
}

// The cache has to be emptied before the flush, since the flush writes what the cache holds.
// Afterwards loads find no keys and give the defaults.
void SaveDataManager::CreateNewEmptyFileAndCache() {
  State& s = S();
  if (!s.store) return;
  s.store->DeleteAll();
  s.store->Flush();
  // A new file: a repair found in it is news again.
  s.reportedKeys.clear();
}
