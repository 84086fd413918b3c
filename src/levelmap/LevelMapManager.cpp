/*
 * Keeps the level map in step with the catalogue and the player's progress. The manager works on
 * the catalogue's own records: InitAllLevelListInfo writes the saved flags into them, while each
 * cell keeps the flags it has drawn so far. UpdateLevelInfo plays the differences between the two,
 * so it has to run after the records are refreshed and before the cells are redrawn from them. It
 * also needs SetupRelativeLevels first, which picks the level whose changes are shown. The tile
 * layers stay transparent from Start until ShowLevelMap fades them in.
 */
#include "levelmap/LevelMapManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "audio/GameAudioManager.h"
#include "levelmap/CameraMovementController.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapData.h"
#include "levelmap/LevelMapLayout.h"
#include "levelmap/LevelMapUIManager.h"
#include "levelmap/RoadTileManager.h"
#include "levelmap/ZoneTileManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TileLayer.h"
#include "platform/engine/Tween.h"
#include "play/GameManager.h"

namespace {

constexpr double kStepWait = 0.5;  // between the return animation's steps
constexpr double kLayerFade = 0.25;

// A branch level's name as the key of its road and zone; nothing for a name that is not a number.
bool NameAsNumber(const std::string& name, int& out) {
  const char* end = name.data() + name.size();
  // The whole name has to be consumed: "12" gives 12, while "12a" stops at the letter and is
  // refused. A leading space or plus sign is refused too, since from_chars skips neither.
  auto [p, ec] = std::from_chars(name.data(), end, out);
  return ec == std::errc() && p == end && !name.empty();
}


// The layer is a member of the tile manager, so the pointer is good only while that manager lives.
// Callers fetch it afresh for each use and test it for null.
engine::TileLayer* RoadLayer(engine::Scene& scene) {
  RoadTileManager* roads = RoadTileManager::Instance(&scene);
  return roads ? &roads->tileMap : nullptr;
}
engine::TileLayer* ZoneLayer(engine::Scene& scene) {
  ZoneTileManager* zones = ZoneTileManager::Instance(&scene);
  return zones ? &zones->tileMap : nullptr;
}

}  // namespace

LevelMapManager* LevelMapManager::Instance(engine::Scene* scene) {
  // The search lets callers reach the manager before its Awake has run. Without a scene, only an
  // instance already found is returned.
  if (!instance_ && scene) instance_ = scene->FindObjectOfType<LevelMapManager>();
  return instance_;
}

void LevelMapManager::Awake() {
  if (!instance_) instance_ = this;
  cameraMovementController = scene().FindObjectOfType<CameraMovementController>();
  levelMapUIManager = scene().FindObjectOfType<LevelMapUIManager>();
  // Has to come before the default points, whose number is taken from levelList.
  TakeLevelList();
  if (coordinatePoints.empty()) coordinatePoints = DefaultCoordinatePoints(levelList.size());
  // Slot 0 is in the top row, so the y of its point serves as the camera's upper limit.
  if (cameraMovementController && !coordinatePoints.empty()) cameraMovementController->SetMaxBoundaryValue(coordinatePoints[0].y);
  // The authored opacity has to be read here, before Start makes the layer transparent;
  // ShowLevelMap fades the roads back to this value.
  if (engine::TileLayer* roads = RoadLayer(scene())) roadTileMapAlpha = roads->color.a;
}

void LevelMapManager::Start() {
  if (engine::TileLayer* roads = RoadLayer(scene())) roads->color = {1, 1, 1, 0};
  if (engine::TileLayer* zones = ZoneLayer(scene())) zones->color = {1, 1, 1, 0};
  zoneFrameTileMapAlpha = 0.0f;
  roadTileMapCurrentAlpha = 0.0f;
  levelSelectorMaskEnabled = true;
}

void LevelMapManager::OnDestroy() {
  // Only the registered manager clears the pointer, so destroying another one leaves the
  // registered one reachable.
  if (instance_ == this) instance_ = nullptr;
}

void LevelMapManager::TakeLevelList() {
  LevelMapData* data = LevelMapData::Instance(&scene());
  // With no catalogue the list is bound to null and counts as empty, so the loops and Contains
  // checks elsewhere need no separate test.
  levelList.Bind(data && data->Data ? &data->Data->list : nullptr);
  secretLevelList.clear();
  secretLevelsIndexList.clear();
  for (std::size_t i = 0; i < levelList.size(); ++i) {
    Level& l = levelList[i];
    if (!l.occupy || l.type != LevelType::Secret) continue;
    // These point into the catalogue's vector, so they hold only until it is replaced or grows.
    // Both lists are filled together: position k names the same secret level in each.
    secretLevelList.push_back(&l);
    secretLevelsIndexList.push_back(static_cast<int>(i));
  }
}

LevelCell* LevelMapManager::Cell(int index) const {
  // Negative, too large and empty slots all give null, so a branch or neighbour index can be
  // passed in unchecked.
  return index >= 0 && static_cast<std::size_t>(index) < levelCells.size() ? levelCells[static_cast<std::size_t>(index)] : nullptr;
}

void LevelMapManager::RegenerateLevelMap(const LevelMapLayout& layout) {
  // The old cells all hang under this root, so destroying it removes them together. The pointers
  // to them are dropped at once.
  if (cellsRoot_) scene().Destroy(cellsRoot_);
  levelCells.clear();
  coordinatePoints = layout.coordinatePoints;
  const std::vector<engine::Vec2> defaults = DefaultCoordinatePoints(levelList.size());
  // A layout short of points still puts every slot somewhere sensible.
  for (std::size_t i = coordinatePoints.size(); i < defaults.size(); ++i) coordinatePoints.push_back(defaults[i]);
  // Compares the layout's own count, not the list padded above. A layout with 20 points for 24
  // slots gives false, even though every slot now has a point.
  isCoordinatePointsEqualToLevelMap = layout.coordinatePoints.size() == levelList.size();
  cellsRoot_ = &scene().CreateGameObject("LevelCells", &gameObject());
  // Sized before the loop so that a cell's position equals its slot; empty slots keep null.
  levelCells.assign(levelList.size(), nullptr);
  for (std::size_t i = 0; i < levelList.size(); ++i) {
    const Level& record = levelList[i];
    if (!record.occupy) continue;
    engine::GameObject& go = scene().CreateGameObject("LevelCell", cellsRoot_);
    const engine::Vec2 p = coordinatePoints[i];
    go.transform().localPosition = {p.x, p.y, 0};
    LevelCell& cell = go.AddComponent<LevelCell>();
    cell.SetLevelIndex(static_cast<int>(i));
    cell.SetOriginalLevelIndex(record.originalIndex);
    cell.SetLevelName(record.levelName);
    const LevelCellLayout* stored = i < layout.levelCells.size() && layout.levelCells[i] ? &*layout.levelCells[i] : nullptr;
    // A slot the layout lacks takes the cell the catalogue makes, as regenerating the layout would.
    const std::optional<LevelCellLayout> made = stored ? std::nullopt : LevelCellFor(*levelList.get(), i);
    // The pointer now refers to the local `made`, which lives to the end of this pass, so both
    // sources share the code below.
    if (!stored && made) stored = &*made;
    if (stored) {
      // The layout's index and name replace those taken from the record above.
      cell.SetOriginalLevelIndex(stored->originalIndex);
      cell.SetLevelName(stored->levelName);
      if (stored->postConnection) cell.CreatePostConnection(static_cast<int>(*stored->postConnection));
      int pre = 0;
      // The incoming sides are merged into one mask, because the cell takes them all in a single
      // call.
      for (ConnectionDirection d : stored->preConnections) pre |= static_cast<int>(d);
      if (pre != 0) cell.CreatePreConnection(pre);
    }
    levelCells[i] = &cell;
  }
  // The layout may have moved slot 0 since Awake, so the camera's limit is set again.
  if (cameraMovementController && !coordinatePoints.empty()) cameraMovementController->SetMaxBoundaryValue(coordinatePoints[0].y);
}

void LevelMapManager::SetupRelativeLevels(int index) {
  currentLevelIndex = index;
  // Emptied on every call, so SetCurrentLevelBranchSameZoneLevelIndexList has to be called after
  // this method, not before.
  currentLevelBranchSameZoneLevelIndexList.clear();
  if (!levelList.Contains(index)) {
    currentLevelName.clear();
    currentLevelBranchIndex = 0;
    // Null rather than the previous level's list, so the return animation opens no neighbours of a
    // level that is no longer chosen.
    currentLevelNeighborIndexList = nullptr;
    return;
  }
  const Level& l = levelList[index];
  currentLevelName = l.levelName;
  currentLevelBranchIndex = l.branchIndex;
  // Points at the record's own list without copying it. Call this again after the catalogue is
  // replaced or resized.
  currentLevelNeighborIndexList = &l.neighbor;
}

void LevelMapManager::SetCurrentLevelBranchSameZoneLevelIndexList(const std::vector<int>& list) {
  currentLevelBranchSameZoneLevelIndexList = list;
}

void LevelMapManager::UpdateUnlockLevelMapLine() {
  // Walks back from the last slot, so the first shown level met lies in the lowest row in use. If
  // slot 13 is the last one shown, its default point is at y = -(13 / 6) * 4 = -8. With no level
  // shown, the line and the camera limit keep their old values.
  for (int i = static_cast<int>(levelList.size()) - 1; i >= 0; --i) {
    const Level& l = levelList[i];
    if (!l.occupy || !l.isShow) continue;
    unlockLevelMapLine = GridRow(i);
    // A slot without a point falls back to the default grid's spacing of 4 units per row.
    cameraMinBoundaryY = static_cast<std::size_t>(i) < coordinatePoints.size() ? coordinatePoints[i].y : -4.0f * static_cast<float>(GridRow(i));
    if (cameraMovementController) cameraMovementController->SetMinBoundaryValue(cameraMinBoundaryY);
    return;
  }
}

void LevelMapManager::ShowRoadAndZone(const std::string& levelName) {
  int key = 0;
  if (!NameAsNumber(levelName, key)) return;
  if (RoadTileManager* roads = RoadTileManager::Instance(&scene())) roads->ShowRoad(key);
  if (ZoneTileManager* zones = ZoneTileManager::Instance(&scene())) zones->ShowZone(key);
}

void LevelMapManager::InitAllLevelListInfo(const PlayerProgress& progress) {
  for (Level& l : levelList) {
    if (!l.occupy) continue;
    // Progress is stored by originalIndex, not by slot, so a level moved to another slot keeps its
    // saved flags.
    const int o = l.originalIndex;
    l.isShow = progress.IsShown(o);
    l.isUnlock = progress.IsUnlocked(o);
    l.hasGetClear = progress.IsCleared(o);
    l.hasGetCrown = progress.HasCrown(o);
    // Relies on hasGetClear having been set just above.
    if (l.hasBranchOut && l.hasGetClear) ShowRoadAndZone(l.levelName);
  }
  // Needs every record's isShow, so it follows the loop.
  UpdateUnlockLevelMapLine();
}

void LevelMapManager::InitAllLevelListInfo() {
  if (const GameManager* gm = GameManager::Instance(&scene())) InitAllLevelListInfo(gm->Progress());
}

void LevelMapManager::InitAllLevelCellInfo() {
  for (LevelCell* cell : levelCells) {
    if (cell) cell->InitInfo();
  }
}

void LevelMapManager::RemoveAllLevelListInfo() {
  // Clears the records only; the cells keep what they have drawn until they are redrawn.
  for (Level& l : levelList) l.isShow = l.isUnlock = l.hasGetClear = l.hasGetCrown = false;
}

void LevelMapManager::ShowLevelMap() {
  // Both fades look their layer up again at each step, so a missing layer is skipped while the
  // stored opacity still advances.
  engine::TweenManager& tweens = engine().tweens();
  tweens.ToFloat([this] { return zoneFrameTileMapAlpha; },
                 [this](float a) {
                   zoneFrameTileMapAlpha = a;
                   if (engine::TileLayer* zones = ZoneLayer(scene())) zones->color.a = a;
                 },
                 1.0f, kLayerFade)
      .SetTarget(&gameObject());
  tweens.ToFloat([this] { return roadTileMapCurrentAlpha; },
                 [this](float a) {
                   roadTileMapCurrentAlpha = a;
                   if (engine::TileLayer* roads = RoadLayer(scene())) roads->color.a = a;
                 },
                 roadTileMapAlpha, kLayerFade)
      .SetTarget(&gameObject());
  levelSelectorMaskEnabled = false;
  for (LevelCell* cell : levelCells) {
    if (cell) cell->ScaleUpIfIsShow();
  }
}

engine::Routine LevelMapManager::UpdateLevelInfo() {
  // A set ReturnAnimation replaces the built-in one entirely.
  if (ReturnAnimation) {
    co_await ReturnAnimation();
    co_return;
  }
  co_await UpdateLevelInfoCoroutine();
}

engine::Routine LevelMapManager::UpdateLevelInfoCoroutine() {
  // Copied before the first wait, because the fields can change while the routine is suspended.
  const int c = currentLevelIndex;
  const int b = currentLevelBranchIndex;
  LevelCell* cellC = Cell(c);
  // Ends at once when the chosen slot has no cell, as before RegenerateLevelMap has built them.
  if (!cellC || !levelList.Contains(c)) co_return;
  GameManager* gm = GameManager::Instance(&scene());
  // This reference is held across the waits, so the catalogue must not be replaced or resized
  // while the animation runs.
  const Level& recordC = levelList[static_cast<std::size_t>(c)];

  // 1-3: the result and the flag just won.
  if (!cellC->hasGetCrown) co_await engine::WaitForSeconds(kStepWait);
  cellC->UpdateParInfo();
  // The crown is tested first: a first win that earns both flags plays only the crown's step and
  // sound.
  if (recordC.hasGetCrown && !cellC->hasGetCrown) {
    cellC->GetCrown();
    if (gm) gm->UpdateFlagCounts();
    GameAudioManager::PlayGetCrownFlagSound();
    co_await engine::WaitForSeconds(kStepWait);
  } else if (recordC.hasGetClear && !cellC->hasGetClear) {
    cellC->GetClear();
    if (gm) gm->UpdateFlagCounts();
    GameAudioManager::PlayGetClearFlagSound();
    co_await engine::WaitForSeconds(kStepWait);
  }

  // 4: neighbours opened by the first win.
  bool unlocked = false;
  if (currentLevelNeighborIndexList) {
    for (int n : *currentLevelNeighborIndexList) {
      LevelCell* cellN = Cell(n);
      // Opens only neighbours that the record says are unlocked and the cell does not yet show as
      // such. All of them share the one sound and pause below.
      if (!cellN || !levelList.Contains(n) || !levelList[static_cast<std::size_t>(n)].isUnlock || cellN->isUnlock) continue;
      cellN->Unlock();
      unlocked = true;
    }
  }
  if (unlocked) {
    GameAudioManager::PlayLevelUnlockSound();
    co_await engine::WaitForSeconds(kStepWait);
  }

  // 5: the branch into another zone or to a secret level.
  LevelCell* cellB = Cell(b);
  if (recordC.hasBranchOut && cellB && levelList.Contains(b)) {
    const Level& recordB = levelList[static_cast<std::size_t>(b)];
    const bool secret = recordB.type == LevelType::Secret;
    bool revealed = false;
    // Unlocking is tested before showing, so a branch level that became both shown and unlocked
    // gets the unlock steps alone.
    if (recordB.isUnlock && !cellB->isUnlock) {
      if (secret) {
        cellB->Unlock();
        if (gm) gm->ShakeLevelMapCamera();
        GameAudioManager::PlayDiscoverSecretSound();
        GameManager::UnlockAchievementAction.Invoke("achievement_2");
      } else {
        if (cellB->isShow) {
          GameAudioManager::PlayLevelUnlockSound();
        } else {
          // The target is in a zone not seen yet, so the zone's other cells appear before the
          // target is unlocked.
          for (int z : currentLevelBranchSameZoneLevelIndexList) {
            if (LevelCell* cz = Cell(z)) cz->Show();
          }
          if (gm) gm->ShakeLevelMapCamera();
          GameAudioManager::PlayZoneUnlockSound();
        }
        cellB->Unlock();
      }
      revealed = true;
    } else if (recordB.isShow && !cellB->isShow) {
      // Here the branch level has become visible but is still locked, so its cell is shown and not
      // unlocked.
      if (secret) {
        cellB->Show();
        if (gm) gm->ShakeLevelMapCamera();
        GameAudioManager::PlayDiscoverSecretSound();
        GameManager::UnlockAchievementAction.Invoke("achievement_2");
      } else {
        for (int z : currentLevelBranchSameZoneLevelIndexList) {
          if (LevelCell* cz = Cell(z)) cz->Show();
        }
        cellB->Show();
        if (gm) gm->ShakeLevelMapCamera();
        GameAudioManager::PlayZoneUnlockSound();
      }
      revealed = true;
    }
    if (revealed) {
      // The outgoing marker gives way to the road. Road and zone are looked up by the name of the
      // level that branches out, not by that of its target.
      cellC->SetPostConnectionActive(false);
      ShowRoadAndZone(currentLevelName);
      co_await engine::WaitForSeconds(kStepWait);
    }
  }

  // 6: at most one secret level opened by a crown milestone.
  for (std::size_t k = 0; k < secretLevelsIndexList.size(); ++k) {
    const int s = secretLevelsIndexList[k];
    LevelCell* cellS = Cell(s);
    if (!cellS || !levelList[static_cast<std::size_t>(s)].isUnlock || cellS->isUnlock) continue;
    cellS->Unlock();
    if (levelMapUIManager) levelMapUIManager->ShowSecretLevelUnlockInfo(static_cast<int>(k));
    GameAudioManager::PlayLevelUnlockSound();
    GameAudioManager::PlayHintMessageSound();
    co_await engine::WaitForSeconds(kStepWait);
    break;
  }
}

void LevelMapManager::ClearAllRoadsAndZones() {
  if (RoadTileManager* roads = RoadTileManager::Instance(&scene())) roads->ClearAllTiles();
  if (ZoneTileManager* zones = ZoneTileManager::Instance(&scene())) zones->ResetAllZones();
  // Raised last, so listeners find the roads and zones already cleared.
  ClearAllRoadsAndZonesAction.Invoke();
}
