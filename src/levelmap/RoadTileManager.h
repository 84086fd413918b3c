#pragma once
// Draws the roads of the level map on its own road layer, from the road table. A road is keyed by the
// number of the branch level it leads out of (the level's name read as a decimal integer). The layer
// starts empty; roads appear at once, each in one change of the layer.
#include <string>
#include <vector>

#include "levelmap/RoadTileScriptableObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/TileLayer.h"

namespace engine {
class Scene;
}

class RoadTileManager : public engine::Component {
 public:
  // The registered instance; if none is registered and a scene is given, the one found in it (kept).
  static RoadTileManager* Instance(engine::Scene* scene = nullptr);
  // assets/levelmap/roads.json of the game's assets.
  static std::string DefaultRoadTablePath();

  RoadTileScriptableObject roadTileData;
  engine::TileLayer tileMap;
  // What was wrong with the last table file loaded ("FILE: /dictionary/14/2/type: ...").
  std::vector<std::string> problems;

  // Reads the road table into roadTileData; false (with problems, and an empty table) when the file has
  // any fault.
  bool Load(const std::string& path = DefaultRoadTablePath());
  // Uses a table built in code.
  void Use(RoadTileScriptableObject table);

  // Draws the road of sourceLevel; nothing when the table has none. Tiles whose shape is None have no
  // picture and are left out.
  void ShowRoad(int sourceLevel);
  void ClearAllTiles();
  // Every road of the table (authoring).
  void ShowAllRoad();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddRoad(const std::vector<RoadTile>& road);
  void FlushRoad();

  // Kept between calls, so showing a road reuses their storage.
  std::vector<engine::TilePosition> positions_;
  std::vector<std::string> tiles_;
  static inline thread_local RoadTileManager* instance_ = nullptr;
};
