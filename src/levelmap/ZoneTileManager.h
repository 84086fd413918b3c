#pragma once
// Draws the zone frames of the level map on its own zone layer, from the zone table. A frame is keyed by
// the number of the branch level whose branch reveals the zone (the level's name read as a decimal
// integer). The layer starts with its authored content (the frame of the zone a new game starts in),
// which ResetAllZones puts back.
#include <string>
#include <vector>

#include "levelmap/ZoneTileScriptableObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/TileLayer.h"

namespace engine {
class Scene;
}

class ZoneTileManager : public engine::Component {
 public:
  // The registered instance; if none is registered and a scene is given, the one found in it (kept).
  static ZoneTileManager* Instance(engine::Scene* scene = nullptr);
  // assets/levelmap/zones.json of the game's assets.
  static std::string DefaultZoneTablePath();

  ZoneTileScriptableObject zoneTileData;
  engine::TileLayer tileMap;
  // The zone layer's authored content: a box of cells and one tile (or none) per cell of it.
  engine::TileBounds cachedBounds;
  std::vector<std::string> cachedTileBases;
  // What was wrong with the last table file loaded ("FILE: /cachedTileBases/7: ...").
  std::vector<std::string> problems;

  // Reads the zone table and its authored content, and lays that content on the layer; false (with
  // problems, an empty table and an empty layer) when the file has any fault.
  bool Load(const std::string& path = DefaultZoneTablePath());
  // Uses a table built in code, the same way.
  void Use(ZoneTileScriptableObject table);

  // Draws the zone frame of sourceLevel; nothing when the table has none.
  void ShowZone(int sourceLevel);
  // Puts the authored content back over its box: drawn frames inside the box are removed.
  void ResetAllZones();
  // Every zone frame of the table (authoring).
  void ShowAllZones();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddZone(const std::vector<engine::TilePosition>& cells);
  void FlushZone();

  // Kept between calls, so showing a zone reuses their storage.
  std::vector<engine::TilePosition> positions_;
  std::vector<std::string> tiles_;
  static inline thread_local ZoneTileManager* instance_ = nullptr;
};
