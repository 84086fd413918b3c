#pragma once
// `pieces`: every level solved, then again without each of its pieces in turn (one monster, block,
// chair, trap, pickup or large monster, or the pair of stairs). A piece without which the optimum stays
// the same does nothing for the puzzle; a level may keep one on purpose when a comment line of its file
// names it after "kept on purpose:".
#include <filesystem>
#include <ostream>

#include "levelmap/LevelMapScriptableObject.h"

// One line per piece; kExitPassed, or kExitFailed when a piece is not needed and not kept on purpose
// (or a level cannot be solved).
int RunPieces(const LevelMapScriptableObject& catalogue, const std::filesystem::path& folder, int jobs,
              std::ostream& out, std::ostream& err);
