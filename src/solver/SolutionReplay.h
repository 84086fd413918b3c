#pragma once
// Plays a solution through a fresh session of the full turn loop and checks that it wins with exactly
// the expected number of counted actions, recording the same actions.
#include <string>

class SessionSource;

struct ReplayCheck {
  bool ok = false;
  std::string message;  // why not, when !ok
};

ReplayCheck ReplaySolution(const SessionSource& source, const std::string& solution, int expectedActions);
