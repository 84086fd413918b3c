#pragma once
// Reads and writes the level catalogue (JSON). Bad fields are reported with the file and a JSON pointer and take
// their defaults, so a broken catalogue never stops the game.
#include <string>
#include <vector>

#include "levelmap/LevelMapScriptableObject.h"

struct CatalogueLoadResult {
  LevelMapScriptableObject catalogue;
  std::vector<std::string> problems;  // "FILE: /list/4/type: ..." ; empty when the file was clean
  bool readable = false;              // false when the file is missing or is not a JSON object
};

CatalogueLoadResult LoadCatalogueFromText(const std::string& text, const std::string& fileName);
CatalogueLoadResult LoadCatalogueFile(const std::string& path);

std::string CatalogueToText(const LevelMapScriptableObject& catalogue);
// Atomic: written to a temporary file beside the target and renamed over it.
bool SaveCatalogueFile(const LevelMapScriptableObject& catalogue, const std::string& path, std::string* error);
