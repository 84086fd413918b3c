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

#include "play/HistoryManager.h"

// Records a win step by step and publishes level values and totals as text tokens and actions.
// DoWhenPlayerOnGoal fixes the order: best solution, clear, comparison with the standard, crown,
// then unlocking, which reads the flags and counts the earlier steps set. UpdateLevelInfo must
// have loaded the level's standard and best counts beforehand. The solution is kept as
// two-character steps parted by commas, so a record "1U2R" becomes "1U,2R", the form the replay
// splits again.
std::string GameManager::ActionsDetailFromRecord(const std::string& record) {
  std::string out;
  out.reserve(record.size() + record.size() / 2);
  for (std::size_t i = 0; i < record.size(); i += 2) {
    if (i > 0) out += ',';
    out += record.substr(i, 2);
  }
  return out;
}

// Without a level record nothing is stored, but the event still goes out so the flow moves on.
void GameManager::DoWhenPlayerOnGoal() {
  if (isOnReplay) SetIsOnReplay(false);
  if (currentLevel) {
    SetInputHintAlphaAction.Invoke(0.5f);
    // Sent before the updates below, so listeners get the flags as they stood before this win.
    UpdateLastResultFlagsAction.Invoke(currentLevel->hasGetClear, currentLevel->hasGetCrown);
    UpdateBestActionsRecord();
    UpdateClearData();
    CalcLevelActionsAndStandardComparationCounts();
    UpdateGetCrownFlag();
    CalcIfShowOrUnlockLevels();
    // Comes last so that the file takes in what the steps above have saved.
    SaveDataManager::StoreCachedDataToFile();
  }
  SendEventToSelfFSM("State/GoLevelClearedTween");
}

void GameManager::UpdateBestActionsRecord() {
  const int n = HistoryManager::GetActionCounts();
  const int s = currentLevelStandardActionCounts;
  int& b = currentLevelPlayerBestActionCounts;
  // Tested before the early return, so beating the standard is reported even when the run is no
  // new best.
  if (n < s && UnlockAchievementAction.HasListeners()) UnlockAchievementAction.Invoke("achievement_8");
  // A best of 0 means no solution yet. With a best of 10, a run of 11 leaves the record alone, 10
  // replaces the stored solution with the newer one, and 9 lowers the count as well.
  if (b != 0 && n > b) return;
  willUpdateLevelInfoWhenBackToLevelMap = true;
  b = n;
  const int o = currentLevelOriginalIndex;
  progress_.SetBestActions(o, n);
  SaveDataManager::SavePlayerBestActionCounts(o, n);
  LocalizationManager::UpdatePlayerBestActionCountsToken(n);
  currentPlayerBestActionsDetail = ActionsDetailFromRecord(HistoryManager::GetActionRecorder());
  SaveDataManager::SavePlayerBestActionsDetail(o, currentPlayerBestActionsDetail);
  LocalizationManager::UpdatePlayerBestActionsDetailToken(currentPlayerBestActionsDetail);
}

void GameManager::UpdateClearData() {
  isFirstClear = false;
  const int o = currentLevelOriginalIndex;
  // When MarkCleared returns false, isFirstClear stays false and the unlock step opens no
  // neighbours.
  if (!progress_.MarkCleared(o, currentLevelType)) return;
  ShowDetailButtonAction.Invoke(true);
  isFirstClear = true;
  willUpdateLevelInfoWhenBackToLevelMap = true;
  // Written to the map's own record, which the levelsRequire test in CalcIfShowOrUnlockLevels
  // reads during this same win.
  if (currentLevel) currentLevel->hasGetClear = true;
  SaveDataManager::SavePlayerLevelClearData(o);
}

// With no map or no list the comparison runs over an empty vector; InitCounts falls back the same
// way.
void GameManager::CalcLevelActionsAndStandardComparationCounts() {
  LevelMapManager* map = LevelMapManager::Instance(&scene());
  progress_.CompareWithStandard(map && map->levelList.get() ? *map->levelList.get() : std::vector<Level>{});
}

void GameManager::UpdateGetCrownFlag() {
  isFirstGetCrown = false;
  const int o = currentLevelOriginalIndex;
  if (progress_.HasCrown(o)) return;
  // Matching the standard is enough: with a standard of 12, a run of 12 earns the crown and 13
  // does not. This run's count decides, not the stored best.
  if (HistoryManager::GetActionCounts() > currentLevelStandardActionCounts) return;
  progress_.MarkCrown(o);
  isFirstGetCrown = true;
  willUpdateLevelInfoWhenBackToLevelMap = true;
  if (currentLevel) currentLevel->hasGetCrown = true;
  SaveDataManager::SavePlayerLevelHasCrownData(o);
  SetCrownImageAction.Invoke(true);
}

// Walks the neighbour links depth first. The list doubles as the record of visited levels, which
// ends the walk on loops: starting at 4 with {4}, links 4-5 and 5-6 give {4, 5, 6}. The start has
// to be in the list beforehand, or a link back adds it. An index the map lacks is still added, so
// callers check each one.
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
  // A first clear and a first crown both set this flag, so no unlock is missed by leaving here.
  if (!willUpdateLevelInfoWhenBackToLevelMap || !currentLevel) return;
  LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (!map) return;
  LevelList& levels = map->levelList;

  // Only a first clear of a normal level opens its neighbours and its branch; the crown part
  // further down runs for other types too.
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
      // A secret branch is shown at once but opens only with enough crowns: 9 of 10 leaves it
      // visible and locked. A crown won in this run is already counted, since UpdateGetCrownFlag
      // ran before.
      if (b.type == LevelType::Secret) {
        b.isShow = true;
        SaveDataManager::SavePlayerLevelShowData(b.originalIndex);
        if (progress_.crownCounts >= b.crownsRequire) {
          b.isUnlock = true;
          SaveDataManager::SavePlayerLevelUnlockData(b.originalIndex);
        }
      } else {
        // Has to be tested before isShow is set below, so the whole zone behind the branch is
        // revealed only the first time.
        if (!b.neighbor.empty() && !b.isShow) {
          std::vector<int> zone{bi};
          GetNeighborLevelIndexAndAddToListRepeatly(zone, bi);
          // The branch level was put in only to start the walk. It is shown on its own below, and
          // the map is given just the others.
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
        // One required level must be won, or both when there are two; an index the map lacks
        // counts as not won.
        if (!req.empty() && won(req[0]) && (req.size() < 2 || won(req[1]))) {
          b.isUnlock = true;
          SaveDataManager::SavePlayerLevelUnlockData(b.originalIndex);
        }
      }
      map->UpdateUnlockLevelMapLine();
    }
  }

  if (isFirstGetCrown) {
    const std::string name = PlayerProgress::SecretLevelNameForCrowns(progress_.crownCounts);
    // An empty name means this crown total opens no secret level.
    if (name.empty()) return;
    for (Level* secret : map->secretLevelList) {
      if (secret->levelName != name) continue;
      willUpdateLevelInfoWhenBackToLevelMap = true;
      // A secret level still hidden is left locked here; the crown test in the branch part opens
      // it once its branch is revealed.
      if (secret->isShow) {
        secret->isUnlock = true;
        SaveDataManager::SavePlayerLevelUnlockData(secret->originalIndex);
      }
      break;
    }
  }
}

void GameManager::InitCounts() {
  LevelMapManager* map = LevelMapManager::Instance(&scene());
  progress_.Recount(map && map->levelList.get() ? *map->levelList.get() : std::vector<Level>{});
}

// Fills the standard and best counts that the win steps compare against, so it must run after the
// level is selected and before it can be won. Saved values are looked up by original index, not by
// list index. Without a record the standard is 0.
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
  LocalizationManager::UpdateClearFlagCountsToken(progress_.clearCounts);
  LocalizationManager::UpdateCrownFlagCountsToken(progress_.crownCounts);
}

void GameManager::UpdateDungeonInfo() {
  LocalizationManager::UpdateClearedLastLevelCheckToken(progress_.wasClearedLastLevel);
  LocalizationManager::UpdateClearedAllGeneralLevelsCheckToken(progress_.generalClearCounts);
  LocalizationManager::UpdateClearedAllSecretLevelsCheckToken(progress_.secretClearCounts);
  LocalizationManager::UpdateDungeonCompletionCheckToken(progress_.clearCounts);
  LocalizationManager::UpdateCrownCollectionCheckToken(progress_.crownCounts);
  LocalizationManager::UpdateMoreThanStandardCheckToken(progress_.actionsMoreThanStandardCounts);
  LocalizationManager::UpdateEqualToStandardCheckToken(progress_.actionsEqualToStandardCounts);
  LocalizationManager::UpdateLessThanStandardCheckToken(progress_.actionsLessThanStandardCounts);
  LocalizationManager::UpdateTotalScoreRelativeToStandardCheckToken(progress_.totalScoreRelativeToStandard);
}

// The animations are started but not awaited, so the state changes while they still play. The
// reports use totals the win steps have already updated.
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
  // Each animation is awaited, so the crown follows the clear flag. Both are skipped on a repeated
  // win and when no animation is attached.
  if (isFirstClear && ClearedClearFlagAnimation) co_await ClearedClearFlagAnimation();
  if (isFirstGetCrown && ClearedCrownFlagAnimation) co_await ClearedCrownFlagAnimation();
}
