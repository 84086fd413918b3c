/*
 * Owns the scene's level catalogue and swaps it as a whole: Load parses a file and passes the
 * result to Use, which replaces the owned copy and points Data at it, so pointers into the former
 * catalogue dangle afterwards.
 */
#include "levelmap/LevelMapData.h"

#include <filesystem>

#include "levelmap/CatalogueFile.h"
#include "platform/engine/Scene.h"

LevelMapData* LevelMapData::Instance(engine::Scene* scene) {
  if (!instance_ && scene) instance_ = scene->FindObjectOfType<LevelMapData>();
  return instance_;
}

void LevelMapData::Awake() {
  if (!instance_) instance_ = this;
}

void LevelMapData::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

bool LevelMapData::Load(const std::string& path) {
  CatalogueLoadResult r = LoadCatalogueFile(path);
  problems = std::move(r.problems);
  // Also reached when the file was unreadable, so Data then points at the empty catalogue, not the
  // former one.
  Use(std::move(r.catalogue), std::filesystem::path(path).parent_path().string());
  return r.readable;
}

void LevelMapData::Use(LevelMapScriptableObject catalogue, std::string folder) {
  owned_ = std::make_unique<LevelMapScriptableObject>(std::move(catalogue));
  Data = owned_.get();
  dataFolder = std::move(folder);
}

std::string LevelMapData::TemplatePath(const std::string& templateName) const {
  if (templateName.empty()) return {};
  const std::filesystem::path p(templateName);
  if (p.is_absolute() || dataFolder.empty()) return templateName;
  return (std::filesystem::path(dataFolder) / p).string();
}
