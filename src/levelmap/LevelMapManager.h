#pragma once
// The level map's manager: the catalogue's grid as levelList (the very records of LevelMapData's
// catalogue), one cell per occupied slot at its coordinate point, the secret levels, the chosen level's
// relatives, the unlocked line, the copy of the saved flags into the records, and the return animation
// that shows what a level's win changed.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "levelmap/Level.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class Scene;
}
class GameManager;
struct PlayerProgress;
class CameraMovementController;
class LevelCell;
class LevelMapUIManager;
struct LevelMapLayout;

// A view of the catalogue's grid; empty until the manager finds the catalogue.
class LevelList {
 public:
  void Bind(std::vector<Level>* list) { list_ = list; }
  std::size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return size() == 0; }
  bool Contains(int index) const { return index >= 0 && static_cast<std::size_t>(index) < size(); }
  Level& operator[](std::size_t i) const { return (*list_)[i]; }
  Level* begin() const { return list_ ? list_->data() : nullptr; }
  Level* end() const { return list_ ? list_->data() + list_->size() : nullptr; }
  std::vector<Level>* get() const { return list_; }

 private:
  std::vector<Level>* list_ = nullptr;
};

class LevelMapManager : public engine::Component {
 public:
  static LevelMapManager* Instance(engine::Scene* scene = nullptr);

  LevelList levelList;
  std::vector<Level*> secretLevelList;  // in grid order; position = secret index
  std::vector<int> secretLevelsIndexList;
  int unlockLevelMapLine = 0;
  // The y of the last shown row's coordinate point: the map camera's lower bound comes from it.
  float cameraMinBoundaryY = 0.0f;
  CameraMovementController* cameraMovementController = nullptr;
  LevelMapUIManager* levelMapUIManager = nullptr;
  // Where each slot's cell stands on the map, one point per slot.
  std::vector<engine::Vec2> coordinatePoints;
  std::vector<LevelCell*> levelCells;  // per slot; null for an empty one
  engine::GameObject* levelSelector = nullptr;
  bool isCoordinatePointsEqualToLevelMap = false;

  // The chosen level's relatives.
  int currentLevelIndex = 0;
  std::string currentLevelName;
  int currentLevelBranchIndex = 0;
  const std::vector<int>* currentLevelNeighborIndexList = nullptr;  // the record's own list
  std::vector<int> currentLevelBranchSameZoneLevelIndexList;

  // Tile layers' opacity: transparent until ShowLevelMap.
  float zoneFrameTileMapAlpha = 0.0f;
  float roadTileMapAlpha = 1.0f;  // as authored
  float roadTileMapCurrentAlpha = 0.0f;
  bool levelSelectorMaskEnabled = true;

  // Takes levelList from LevelMapData (found in the scene) and builds the secret lists. Runs when
  // created; call again after the catalogue is replaced.
  void TakeLevelList();

  void SetupRelativeLevels(int index);
  void SetCurrentLevelBranchSameZoneLevelIndexList(const std::vector<int>& list);
  void UpdateUnlockLevelMapLine();
  // Copies gm's show, unlock, clear and crown arrays into the records; won branches show their road
  // and zone; then the unlocked line.
  void InitAllLevelListInfo(const PlayerProgress& progress);
  void InitAllLevelListInfo();
  // Every cell redraws from the arrays.
  void InitAllLevelCellInfo();
  // Reveals the tile layers and the shown cells.
  void ShowLevelMap();
  // The return animation after a level; finishes at once while no map is attached.
  engine::Routine UpdateLevelInfo();
  // Roads cleared and zones reset (a data deletion).
  void ClearAllRoadsAndZones();

  // Builds the cells of the layout under "LevelCells" (an empty layout: every occupied slot at the default
  // grid point), replacing any built before.
  void RegenerateLevelMap(const LevelMapLayout& layout);
  void RemoveAllLevelListInfo();
  LevelCell* Cell(int index) const;

  // Raised after the roads are cleared and the zones reset (a data deletion).
  static inline thread_local engine::Event<> ClearAllRoadsAndZonesAction;
  // Tests may stand in for the whole return animation.
  static inline thread_local std::function<engine::Routine()> ReturnAnimation;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine UpdateLevelInfoCoroutine();
  void ShowRoadAndZone(const std::string& levelName);
  void ReportBounds();

  static inline thread_local LevelMapManager* instance_ = nullptr;
  engine::GameObject* cellsRoot_ = nullptr;
};
