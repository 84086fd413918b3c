// The win sequence (best count and solution, clear and crown flags, levels revealed and unlocked,
// secret milestones, the save written), the totals, and the values published to the screens.
#include <algorithm>

#include "audio/GameAudioManager.h"
#include "levelmap/Level.h"
#include "levelmap/LevelMapManager.h"
#include "localization/LocalizationManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"

#include "audio/GameAudioManager.h"
#include "play/HistoryManager.h"

namespace {

bool Flag(const std::vector<bool>& flags, int i) { return i >= 0 && static_cast<std::size_t>(i) < flags.size() && flags[i]; }

void SetFlag(std::vector<bool>& flags, int i) {
  if (i >= 0 && static_cast<std::size_t>(i) < flags.size()) flags[i] = true;
}

int Best(const std::vector<int>& best, int i) { return i >= 0 && static_cast<std::size_t>(i) < best.size() ? best[i] : 0; }

struct Milestone {
  int crowns;
  const char* name;
};
constexpr Milestone kSecretMilestones[] = {{130, "S15"}, {125, "S14"}, {120, "S13"}, {110, "S12"}, {100, "S11"},
                                           {90, "S10"},  {80, "S9"},   {70, "S8"},   {60, "S7"},   {50, "S6"},
                                           {40, "S5"},   {30, "S4"},   {20, "S3"},   {15, "S2"},   {10, "S1"}};

}  // namespace

std::string GameManager::ActionsDetailFromRecord(const std::string& record) {
  std::string out;
  out.reserve(record.size() + record.size() / 2);
  for (std::size_t i = 0; i < record.size(); i += 2) {
    if (i > 0) out += ',';
    out += record.substr(i, 2);
  }
  return out;
}

std::string GameManager::SecretLevelNameForCrowns(int crowns) {
  for (const Milestone& m : kSecretMilestones) {
    if (crowns >= m.crowns) return m.name;
  }
  return {};
}

void GameManager::DoWhenPlayerOnGoal() {
  if (isOnReplay) SetIsOnReplay(false);
  if (currentLevel) {
    SetInputHintAlphaAction.Invoke(0.5f);
    UpdateLastResultFlagsAction.Invoke(currentLevel->hasGetClear, currentLevel->hasGetCrown);
    UpdateBestActionsRecord();
    UpdateClearData();
    CalcLevelActionsAndStandardComparationCounts();
    UpdateGetCrownFlag();
    CalcIfShowOrUnlockLevels();
    SaveDataManager::StoreCachedDataToFile();
  }
  SendEventToSelfFSM("State/GoLevelClearedTween");
}

void GameManager::UpdateBestActionsRecord() {
  const int n = HistoryManager::GetActionCounts();
  const int s = currentLevelStandardActionCounts;
  int& b = currentLevelPlayerBestActionCounts;
  if (n < s && UnlockAchievementAction.HasListeners()) UnlockAchievementAction.Invoke("achievement_8");
  if (b != 0 && n > b) return;
  willUpdateLevelInfoWhenBackToLevelMap = true;
  b = n;
  const int o = currentLevelOriginalIndex;
  if (o >= 0 && static_cast<std::size_t>(o) < playerLevelBestActionsData.size()) playerLevelBestActionsData[o] = n;
  SaveDataManager::SavePlayerBestActionCounts(o, n);
  LocalizationManager::UpdatePlayerBestActionCountsToken(n);
  currentPlayerBestActionsDetail = ActionsDetailFromRecord(HistoryManager::GetActionRecorder());
  SaveDataManager::SavePlayerBestActionsDetail(o, currentPlayerBestActionsDetail);
  LocalizationManager::UpdatePlayerBestActionsDetailToken(currentPlayerBestActionsDetail);
}

void GameManager::UpdateClearData() {
  isFirstClear = false;
  const int o = currentLevelOriginalIndex;
  if (Flag(playerLevelClearData, o)) return;
  ++clearCounts;
  switch (currentLevelType) {
    case LevelType::Final:
      wasClearedLastLevel = true;
      ++generalClearCounts;
      break;
    case LevelType::Secret: ++secretClearCounts; break;
    case LevelType::Normal: ++generalClearCounts; break;
  }
  ShowDetailButtonAction.Invoke(true);
  isFirstClear = true;
  willUpdateLevelInfoWhenBackToLevelMap = true;
  if (currentLevel) currentLevel->hasGetClear = true;
  SetFlag(playerLevelClearData, o);
  SaveDataManager::SavePlayerLevelClearData(o);
}

void GameManager::CalcLevelActionsAndStandardComparationCounts() {
  actionsMoreThanStandardCounts = actionsEqualToStandardCounts = actionsLessThanStandardCounts = 0;
  totalScoreRelativeToStandard = 0;
  LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (!map) return;
  for (const Level& l : map->levelList) {
    if (!l.occupy || !Flag(playerLevelClearData, l.originalIndex)) continue;
    const int d = Best(playerLevelBestActionsData, l.originalIndex) - l.standardActions;
    totalScoreRelativeToStandard += d;
    if (d >= 1) {
      ++actionsMoreThanStandardCounts;
    } else if (d < 0) {
      ++actionsLessThanStandardCounts;
    } else {
      ++actionsEqualToStandardCounts;
    }
  }
}

void GameManager::UpdateGetCrownFlag() {
  isFirstGetCrown = false;
  const int o = currentLevelOriginalIndex;
  if (Flag(playerLevelHasCrownData, o)) return;
  if (HistoryManager::GetActionCounts() > currentLevelStandardActionCounts) return;
  isFirstGetCrown = true;
  ++crownCounts;
  willUpdateLevelInfoWhenBackToLevelMap = true;
  if (currentLevel) currentLevel->hasGetCrown = true;
  SetFlag(playerLevelHasCrownData, o);
  SaveDataManager::SavePlayerLevelHasCrownData(o);
  SetCrownImageAction.Invoke(true);
}

void GameManager::GetNeighborLevelIndexAndAddToListRepeatly(std::vector<int>& list, int index) const {
  LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (!map || !map->levelList.Contains(index)) return;
  for (int n : map->levelList[index].neighbor) {
    if (std::find(list.begin(), list.end(), n) != list.end()) continue;
    list.push_back(n);
    GetNeighborLevelIndexAndAddToListRepeatly(list, n);
  }
}

void GameManager::CalcIfShowOrUnlockLevels() {
  if (!willUpdateLevelInfoWhenBackToLevelMap || !currentLevel) return;
  LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (!map) return;
  LevelList& levels = map->levelList;

  if (isFirstClear && currentLevelType == LevelType::Normal) {
    for (int n : currentLevel->neighbor) {
      if (!levels.Contains(n) || levels[n].isUnlock) continue;
      levels[n].isUnlock = true;
      SaveDataManager::SavePlayerLevelUnlockData(levels[n].originalIndex);
      // An unlocked level is a shown one: left hidden, it would vanish from the map at the next start and the
      // selection could never reach the rows below it.
      if (!levels[n].isShow) {
        levels[n].isShow = true;
        SaveDataManager::SavePlayerLevelShowData(levels[n].originalIndex);
      }
    }
    map->UpdateUnlockLevelMapLine();
    if (currentLevel->hasBranchOut && levels.Contains(currentLevel->branchIndex)) {
      const int bi = currentLevel->branchIndex;
      Level& b = levels[bi];
      if (b.type == LevelType::Secret) {
        b.isShow = true;
        SaveDataManager::SavePlayerLevelShowData(b.originalIndex);
        if (crownCounts >= b.crownsRequire) {
          b.isUnlock = true;
          SaveDataManager::SavePlayerLevelUnlockData(b.originalIndex);
        }
      } else {
        if (!b.neighbor.empty() && !b.isShow) {
          std::vector<int> zone{bi};
          GetNeighborLevelIndexAndAddToListRepeatly(zone, bi);
          zone.erase(std::remove(zone.begin(), zone.end(), bi), zone.end());
          for (int z : zone) {
            if (!levels.Contains(z)) continue;
            levels[z].isShow = true;
            SaveDataManager::SavePlayerLevelShowData(levels[z].originalIndex);
          }
          map->SetCurrentLevelBranchSameZoneLevelIndexList(zone);
        }
        b.isShow = true;
        SaveDataManager::SavePlayerLevelShowData(b.originalIndex);
        // A target without required levels has no unlock rule; it stays locked.
        const std::vector<int>& req = b.levelsRequire;
        const auto won = [&](int r) { return levels.Contains(r) && levels[r].hasGetClear; };
        if (!req.empty() && won(req[0]) && (req.size() < 2 || won(req[1]))) {
          b.isUnlock = true;
          SaveDataManager::SavePlayerLevelUnlockData(b.originalIndex);
        }
      }
      map->UpdateUnlockLevelMapLine();
    }
  }

  if (isFirstGetCrown) {
    const std::string name = SecretLevelNameForCrowns(crownCounts);
    if (name.empty()) return;
    for (Level* secret : map->secretLevelList) {
      if (secret->levelName != name) continue;
      willUpdateLevelInfoWhenBackToLevelMap = true;
      if (secret->isShow) {
        secret->isUnlock = true;
        SaveDataManager::SavePlayerLevelUnlockData(secret->originalIndex);
      }
      break;
    }
  }
}

void GameManager::InitCounts() {
  clearCounts = static_cast<int>(std::count(playerLevelClearData.begin(), playerLevelClearData.end(), true));
  crownCounts = static_cast<int>(std::count(playerLevelHasCrownData.begin(), playerLevelHasCrownData.end(), true));
  generalClearCounts = secretClearCounts = 0;
  wasClearedLastLevel = false;
  hasDiscoverSecretLevel = false;
  if (LevelMapManager* map = LevelMapManager::Instance(&scene())) {
    for (const Level& l : map->levelList) {
      if (!l.occupy) continue;
      if (l.type == LevelType::Secret && Flag(playerLevelShowData, l.originalIndex)) hasDiscoverSecretLevel = true;
      if (!Flag(playerLevelClearData, l.originalIndex)) continue;
      switch (l.type) {
        case LevelType::Final:
          wasClearedLastLevel = true;
          ++generalClearCounts;
          break;
        case LevelType::Secret: ++secretClearCounts; break;
        case LevelType::Normal: ++generalClearCounts; break;
      }
    }
  }
  CalcLevelActionsAndStandardComparationCounts();
}

void GameManager::UpdateLevelInfo() {
  LocalizationManager::UpdateThisLevelNameToken(currentLevelName);
  currentLevelStandardActionCounts = currentLevel ? currentLevel->standardActions : 0;
  LocalizationManager::UpdateStandardActionCountsToken(currentLevelStandardActionCounts);
  currentLevelPlayerBestActionCounts = SaveDataManager::LoadPlayerBestActionCounts(currentLevelOriginalIndex);
  LocalizationManager::UpdatePlayerBestActionCountsToken(currentLevelPlayerBestActionCounts);
  currentPlayerBestActionsDetail = SaveDataManager::LoadPlayerBestActionsDetail(currentLevelOriginalIndex);
  LocalizationManager::UpdatePlayerBestActionsDetailToken(currentPlayerBestActionsDetail);
  ShowDetailButtonAction.Invoke(currentLevel && currentLevel->hasGetClear);
  SetCrownImageAction.Invoke(currentLevel && currentLevel->hasGetCrown);
}

void GameManager::UpdateFlagCounts() {
  LocalizationManager::UpdateClearFlagCountsToken(clearCounts);
  LocalizationManager::UpdateCrownFlagCountsToken(crownCounts);
}

void GameManager::UpdateDungeonInfo() {
  LocalizationManager::UpdateClearedLastLevelCheckToken(wasClearedLastLevel);
  LocalizationManager::UpdateClearedAllGeneralLevelsCheckToken(generalClearCounts);
  LocalizationManager::UpdateClearedAllSecretLevelsCheckToken(secretClearCounts);
  LocalizationManager::UpdateDungeonCompletionCheckToken(clearCounts);
  LocalizationManager::UpdateCrownCollectionCheckToken(crownCounts);
  LocalizationManager::UpdateMoreThanStandardCheckToken(actionsMoreThanStandardCounts);
  LocalizationManager::UpdateEqualToStandardCheckToken(actionsEqualToStandardCounts);
  LocalizationManager::UpdateLessThanStandardCheckToken(actionsLessThanStandardCounts);
  LocalizationManager::UpdateTotalScoreRelativeToStandardCheckToken(totalScoreRelativeToStandard);
}

void GameManager::ShowLevelClearedTween() {
  StartCoroutine(ShowLevelClearedTweenCoroutine());
  TryToTriggerAchievement();
  SendEventToSelfFSM("State/GoCleared");
}

engine::Routine GameManager::ShowLevelClearedTweenCoroutine() {
  engine().ui().Show("Game", "Cleared", true);
  RefreshClearedFlagImagesAction.Invoke();
  GameAudioManager::PlayLevelClearSound();
  co_await engine::WaitForSeconds(0.5);
  if (isFirstClear && ClearedClearFlagAnimation) co_await ClearedClearFlagAnimation();
  if (isFirstGetCrown && ClearedCrownFlagAnimation) co_await ClearedCrownFlagAnimation();
}
