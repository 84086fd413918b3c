#include "levelmap/LevelMapManager.h"

#include <charconv>

#include "levelmap/LevelMapData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "play/GameManager.h"

namespace {

// A branch level's name as the key of its road and zone; nothing for a name that is not a number.
bool NameAsNumber(const std::string& name, int& out) {
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data(), end, out);
  return ec == std::errc() && p == end && !name.empty();
}

bool At(const std::vector<bool>& flags, int i) { return i >= 0 && static_cast<std::size_t>(i) < flags.size() && flags[i]; }

}  // namespace

LevelMapManager* LevelMapManager::Instance(engine::Scene* scene) {
  if (!instance_ && scene) instance_ = scene->FindObjectOfType<LevelMapManager>();
  return instance_;
}

void LevelMapManager::Awake() {
  if (!instance_) instance_ = this;
  TakeLevelList();
}

void LevelMapManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void LevelMapManager::TakeLevelList() {
  LevelMapData* data = LevelMapData::Instance(&scene());
  levelList.Bind(data && data->Data ? &data->Data->list : nullptr);
  secretLevelList.clear();
  secretLevelsIndexList.clear();
  for (std::size_t i = 0; i < levelList.size(); ++i) {
    Level& l = levelList[i];
    if (!l.occupy || l.type != LevelType::Secret) continue;
    secretLevelList.push_back(&l);
    secretLevelsIndexList.push_back(static_cast<int>(i));
  }
}

void LevelMapManager::SetupRelativeLevels(int index) {
  currentLevelIndex = index;
  currentLevelBranchSameZoneLevelIndexList.clear();
  if (!levelList.Contains(index)) {
    currentLevelName.clear();
    currentLevelBranchIndex = 0;
    currentLevelNeighborIndexList = nullptr;
    return;
  }
  const Level& l = levelList[index];
  currentLevelName = l.levelName;
  currentLevelBranchIndex = l.branchIndex;
  currentLevelNeighborIndexList = &l.neighbor;
}

void LevelMapManager::SetCurrentLevelBranchSameZoneLevelIndexList(const std::vector<int>& list) {
  currentLevelBranchSameZoneLevelIndexList = list;
}

void LevelMapManager::UpdateUnlockLevelMapLine() {
  for (int i = static_cast<int>(levelList.size()) - 1; i >= 0; --i) {
    const Level& l = levelList[i];
    if (!l.occupy || !l.isShow) continue;
    unlockLevelMapLine = GridRow(i);
    cameraMinBoundaryY = static_cast<std::size_t>(i) < coordinatePoints.size() ? coordinatePoints[i].y : -4.0f * static_cast<float>(GridRow(i));
    return;
  }
}

void LevelMapManager::InitAllLevelListInfo(const GameManager& gm) {
  for (Level& l : levelList) {
    if (!l.occupy) continue;
    const int o = l.originalIndex;
    l.isShow = At(gm.playerLevelShowData, o);
    l.isUnlock = At(gm.playerLevelUnlockData, o);
    l.hasGetClear = At(gm.playerLevelClearData, o);
    l.hasGetCrown = At(gm.playerLevelHasCrownData, o);
    int key = 0;
    if (l.hasBranchOut && l.hasGetClear && NameAsNumber(l.levelName, key)) {
      ShowRoadAction.Invoke(key);
      ShowZoneAction.Invoke(key);
    }
  }
  UpdateUnlockLevelMapLine();
}

void LevelMapManager::InitAllLevelListInfo() {
  if (const GameManager* gm = GameManager::Instance(&scene())) InitAllLevelListInfo(*gm);
}

void LevelMapManager::InitAllLevelCellInfo() { InitAllLevelCellInfoAction.Invoke(); }

void LevelMapManager::ShowLevelMap() {
  engine::TweenManager& tweens = engine().tweens();
  tweens.ToFloat([this] { return zoneFrameTileMapAlpha; }, [this](float a) { zoneFrameTileMapAlpha = a; }, 1.0f, 0.25)
      .SetTarget(&gameObject());
  tweens.ToFloat([this] { return roadTileMapCurrentAlpha; }, [this](float a) { roadTileMapCurrentAlpha = a; }, roadTileMapAlpha, 0.25)
      .SetTarget(&gameObject());
  levelSelectorMaskEnabled = false;
  ShowCellsAction.Invoke();
}

engine::Routine LevelMapManager::UpdateLevelInfo() {
  if (ReturnAnimation) co_await ReturnAnimation();
}

void LevelMapManager::ClearAllRoadsAndZones() { ClearAllRoadsAndZonesAction.Invoke(); }
