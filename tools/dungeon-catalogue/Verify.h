#pragma once
// `verify`: every occupied level of the catalogue is solved, its standardActions compared with the
// optimum, and the solution replayed through a fresh game session, each level on a worker thread (`--jobs`);
// then the travel proof (Travel.h) over the whole catalogue.
#include <filesystem>
#include <ostream>

#include "levelmap/LevelMapScriptableObject.h"

// Templates are relative to `folder`. Prints a table (level, optimum, standard, states, time) and the
// findings to `out`, progress to `err`. kExitPassed, or kExitFailed when any level failed; a standard
// count above the optimum is a warning only.
int RunVerify(const LevelMapScriptableObject& catalogue, const std::filesystem::path& folder, int jobs,
              std::ostream& out, std::ostream& err);
