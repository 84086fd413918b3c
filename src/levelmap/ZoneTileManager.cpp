/*
 * Keeps the zone layer in step with the loaded table. Load passes its result to Use, which copies
 * the authored box and lays it on a cleared layer; showing frames then queues cells with AddZone
 * and draws them in one FlushZone.
 */
#include "levelmap/ZoneTileManager.h"

#include "levelmap/ZoneTileFile.h"
#include "platform/engine/Scene.h"

ZoneTileManager* ZoneTileManager::Instance(engine::Scene* scene) {
  if (!instance_ && scene) instance_ = scene->FindObjectOfType<ZoneTileManager>();
  return instance_;
}

std::string ZoneTileManager::DefaultZoneTablePath() { return std::string(GAME_ASSETS_DIR) + "/levelmap/zones.json"; }

void ZoneTileManager::Awake() {
  // The first instance to register stays; a later one does not replace it.
  if (!instance_) instance_ = this;
}

void ZoneTileManager::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying another one leaves it valid.
  if (instance_ == this) instance_ = nullptr;
}

bool ZoneTileManager::Load(const std::string& path) {
  ZoneTableLoadResult r = LoadZoneTableFile(path);
  problems = std::move(r.problems);
  Use(std::move(r.table));
  return problems.empty();
}

void ZoneTileManager::Use(ZoneTileScriptableObject table) {
  zoneTileData = std::move(table);
  cachedBounds = zoneTileData.cachedBounds;
  cachedTileBases = zoneTileData.cachedTileBases;
  // The authored content is what the layer was made with.
  tileMap.ClearAllTiles();
  ResetAllZones();
}

// Both lists grow together: entry k of tiles_ is the picture for entry k of positions_.
void ZoneTileManager::AddZone(const std::vector<engine::TilePosition>& cells) {
  for (const engine::TilePosition& cell : cells) {
    positions_.push_back(cell);
    tiles_.push_back(zoneTileData.zoneTileBase);
  }
}

void ZoneTileManager::FlushZone() {
  tileMap.SetTiles(positions_, tiles_);
  // Emptied after drawing, or the next flush would draw these cells again.
  positions_.clear();
  tiles_.clear();
}

void ZoneTileManager::ShowZone(int sourceLevel) {
  auto it = zoneTileData.dictionary.find(sourceLevel);
  if (it == zoneTileData.dictionary.end()) return;
  AddZone(it->second);
  FlushZone();
}

void ZoneTileManager::ResetAllZones() { tileMap.SetTilesBlock(cachedBounds, cachedTileBases); }

void ZoneTileManager::ShowAllZones() {
  for (const auto& [sourceLevel, cells] : zoneTileData.dictionary) AddZone(cells);
  FlushZone();
}
