#pragma once
// The per-record field checks: a name, an exit walk (the final level excepted) and a standard count above zero.
#include <string>
#include <vector>

#include "levelmap/LevelMapScriptableObject.h"

// One line per breach, occupied slots in grid order:
// `field check: index 7 (level "12"): standardActions must be more than zero`
std::vector<std::string> FieldCheckBreaches(const LevelMapScriptableObject& catalogue);
