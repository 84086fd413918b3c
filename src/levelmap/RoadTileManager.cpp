/*
 * Loads the road table and draws roads from it onto the tile layer. Showing a road first collects
 * its cells and pictures in two parallel buffers, then sends them to the layer in one call and
 * empties them.
 */
#include "levelmap/RoadTileManager.h"

#include "levelmap/RoadTileFile.h"
#include "platform/engine/Scene.h"

RoadTileManager* RoadTileManager::Instance(engine::Scene* scene) {
  if (!instance_ && scene) instance_ = scene->FindObjectOfType<RoadTileManager>();
  return instance_;
}

std::string RoadTileManager::DefaultRoadTablePath() { return std::string(GAME_ASSETS_DIR) + "/levelmap/roads.json"; }

void RoadTileManager::Awake() {
  // The first instance to register stays; later ones don't replace it.
  if (!instance_) instance_ = this;
  // No road is visible until one is shown.
  tileMap.ClearAllTiles();
}

void RoadTileManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

// A failed load still replaces the current table, leaving no roads.
bool RoadTileManager::Load(const std::string& path) {
  RoadTableLoadResult r = LoadRoadTableFile(path);
  problems = std::move(r.problems);
  Use(std::move(r.table));
  return problems.empty();
}

void RoadTileManager::Use(RoadTileScriptableObject table) { roadTileData = std::move(table); }

void RoadTileManager::AddRoad(const std::vector<RoadTile>& road) {
  for (const RoadTile& tile : road) {
    const auto shape = static_cast<std::size_t>(tile.TileType);
    // None is 6, equal to the number of pictures, so it stops here with any out-of-range value.
    if (shape >= roadTileData.roadTileBases.size()) continue;
    positions_.push_back(tile.Position);
    tiles_.push_back(roadTileData.roadTileBases[shape]);
  }
}

void RoadTileManager::FlushRoad() {
  tileMap.SetTiles(positions_, tiles_);
  positions_.clear();
  tiles_.clear();
}

// Doesn't clear the layer first, so roads shown earlier are not removed by this call.
void RoadTileManager::ShowRoad(int sourceLevel) {
  auto it = roadTileData.dictionary.find(sourceLevel);
  if (it == roadTileData.dictionary.end()) return;
  AddRoad(it->second);
  FlushRoad();
}

void RoadTileManager::ClearAllTiles() { tileMap.ClearAllTiles(); }

void RoadTileManager::ShowAllRoad() {
  for (const auto& [sourceLevel, road] : roadTileData.dictionary) AddRoad(road);
  FlushRoad();
}
