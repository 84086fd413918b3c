#pragma once
// Scores one level as a puzzle, cheapest findings first so that a weak room costs little: likeness to
// the catalogue's rooms, the optimum (search bounded), runs of one action, pieces the optimum does not
// need, and the dead ends a player meets.
#include <cstddef>
#include <string>
#include <vector>

#include "DeadEnds.h"
#include "RoomLikeness.h"

struct JudgeOptions {
  std::size_t maxStates = 40000;   // bound of each search
  int minOptimum = 6;
  int maxRun = 3;                  // longest run of one and the same action allowed
  double maxLikeness = kMaxRoomLikeness;  // to any catalogue room
  std::string keep;                // piece kinds kept even when the optimum does not need them
  bool deadEnds = true;
  bool stopAtFirstFault = true;    // false: every finding, for a designer judging a level
};

struct CatalogueRoom {
  std::string name;
  Grid grid;
};

struct Judgement {
  bool kept = false;
  std::string verdict;  // "kept" or why not
  int optimum = -1;
  std::size_t states = 0;
  std::string solution;
  int longestRun = 0;
  int walks = 0;                      // actions of the solution made bare-handed
  std::string equipment;              // the equipment the solution takes in hand, "sword shield"
  std::vector<std::string> pieces;    // one line per piece: what the optimum is without it
  std::vector<std::string> useless;   // pieces the optimum does not need
  DeadEndReport deadEnds;
  double likeness = 0;
  std::string likest;                 // the catalogue level most like it
  double score = 0;
  double seconds = 0;
  // The findings as comment lines (";" first) for the level file.
  std::string Comments() const;
};

Judgement JudgeLevel(const std::string& text, const std::string& sourceName, const JudgeOptions& options,
                     const std::vector<CatalogueRoom>& catalogue);

// The longest run of one action code in an actions detail string ("3R,3R,1U" gives 2).
int LongestRun(const std::string& solution);
