// The level map's layout: any text loads without crashing, every fault names the file, a usable layout
// writes and reads back equal and stable, and regenerating it from a catalogue keeps one point per slot.
#include <cstddef>
#include <string>

#include "FuzzCheck.h"
#include "levelmap/LevelMapLayout.h"

namespace {
const std::string kFile = "fuzz.json";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LevelMapLayoutLoadResult first = LoadLevelMapLayoutFromText(std::string(fuzz::Text(data, size)), kFile);
  for (const std::string& p : first.problems) FUZZ_CHECK(fuzz::StartsWith(p, kFile + ": "), "a problem names the file");
  if (!first.readable) {
    FUZZ_CHECK(first.layout.coordinatePoints.empty() && first.layout.levelCells.empty(), "an unreadable layout is empty");
    return 0;
  }
  const std::string written = LevelMapLayoutToText(first.layout);
  const LevelMapLayoutLoadResult second = LoadLevelMapLayoutFromText(written, kFile);
  FUZZ_CHECK(second.readable && second.problems.empty(), "the written layout reads back clean");
  FUZZ_CHECK(second.layout.levelCells == first.layout.levelCells, "cells survive the round trip");
  FUZZ_CHECK(second.layout.coordinatePoints.size() == first.layout.coordinatePoints.size(), "points survive the round trip");
  FUZZ_CHECK(LevelMapLayoutToText(second.layout) == written, "writing is stable after one round trip");

  // A catalogue of as many slots as the layout has cells: every slot ends with a point.
  std::vector<Level> list(first.layout.levelCells.size());
  LevelMapLayout regenerated = first.layout;
  RegenerateLevelMap(list, regenerated);
  FUZZ_CHECK(regenerated.coordinatePoints.size() >= list.size(), "every slot has a point after regenerating");
  FUZZ_CHECK(StaleLevelCells(regenerated, list).empty(), "regenerated cells are up to date");
  return 0;
}
