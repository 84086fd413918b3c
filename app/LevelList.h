#pragma once
// The order in which the front end plays level files when no level map is there to choose from: the
// catalogue's template list (each resolved against the catalogue's folder), or, without a readable
// catalogue, every "*.txt" of its folder in natural order ("2.txt" before "10.txt").
#include <string>
#include <vector>

namespace dungeon_app {

struct LevelList {
  std::vector<std::string> files;
  std::vector<std::string> messages;  // problems of the catalogue, each naming the file and the place
};

LevelList LoadLevelList(const std::string& cataloguePath);

// The position of `file` in the list, or -1.
int IndexOfLevel(const LevelList& list, const std::string& file);

}  // namespace dungeon_app
