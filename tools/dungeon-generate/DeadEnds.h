#pragma once
// The whole graph of resting worlds a player can reach, walked breadth-first by the game's own rules,
// and the dead ends in it: worlds from which the goal can no longer be reached (a trap is no world:
// it ends the attempt at once). Undo gets a player out of a dead end, so what counts is how many of
// them lie one action away from a world that can still be won.
#include <cstddef>
#include <string>

#include "solver/SessionSource.h"

struct DeadEndReport {
  bool complete = false;       // the whole graph was walked within the bound
  std::size_t states = 0;      // resting worlds reached, the start included
  std::size_t dead = 0;        // of them, worlds from which no win is reachable
  std::size_t doors = 0;       // dead worlds one action away from a live one: the dead ends a player meets
  std::size_t traps = 0;       // actions from a live world that end on a trap
  std::string error;
};

DeadEndReport FindDeadEnds(const SessionSource& source, std::size_t maxStates);
