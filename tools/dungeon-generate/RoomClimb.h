#pragma once
// Local search from a room that was kept: small changes (an inner wall added or taken away, one piece moved
// to another free cell) are judged in turn, and a change is kept when the room is still kept and scores at
// least as well. Random rooms are mostly open floor, so their long optima are walks; the climb trades walks
// for uses of the equipment. Deterministic in its seed.
#include <cstdint>
#include <string>
#include <vector>

#include "LevelJudge.h"

// The level text with one random change, or empty when the draw found nothing to change. The cell inside the
// goal (or the door there) stays as it is, and so do the goal and the outer wall.
std::string MutateRoom(const std::string& text, std::uint64_t seed);

struct ClimbResult {
  std::string text;     // the best room, without comments
  Judgement judgement;  // its findings, judged with the caller's options
  int steps = 0;        // changes tried
  int accepted = 0;     // changes kept
};

// `steps` changes from `text`, which must already be kept by `options`.
ClimbResult ClimbRoom(const std::string& text, const std::string& name, int steps, std::uint64_t seed,
                      const JudgeOptions& options, const std::vector<CatalogueRoom>& catalogue);
