#pragma once
// Checks that each level's template is a level file beside the catalogue whose `name:` header is the level's name.
// Only the header is read: the grid is the level loader's business.
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "levelmap/LevelMapScriptableObject.h"

// The value of the first `name:` line before `grid:`; comment (';') and blank lines are skipped.
std::optional<std::string> ReadLevelHeaderName(std::istream& in);

// One line per problem, occupied slots in grid order; templates are relative to `folder`.
// `file check: index 3 (level "2"): "2.txt" is named "3"`
std::vector<std::string> LevelFileBreaches(const LevelMapScriptableObject& catalogue,
                                           const std::filesystem::path& folder);
