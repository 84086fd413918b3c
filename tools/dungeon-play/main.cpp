// dungeon-play [--realtime] LEVELFILE ACTIONS
// Plays a comma-separated list of actions on a level through the turn loop and prints the result.
// Exit status: 0 played, 1 an action could not be played, 2 bad usage or a level that does not load.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "play/HeadlessSession.h"

namespace {

int Usage() {
  std::cerr << "usage: dungeon-play [--realtime] LEVELFILE ACTIONS\n"
               "  ACTIONS: comma-separated tokens: <1-5><U|D|L|R> (equipment digit, direction) or undo\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool realtime = false;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--realtime") {
      realtime = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
      std::cerr << "dungeon-play: unknown option " << arg << "\n";
      return Usage();
    } else {
      positional.emplace_back(arg);
    }
  }
  if (positional.size() != 2) return Usage();

  HeadlessSession::Options options;
  options.realtime = realtime;
  HeadlessSession session(options);
  if (!session.ready() || !session.LoadLevel(positional[0])) {
    for (const std::string& e : session.errors()) std::cerr << "dungeon-play: " << e << "\n";
    return 2;
  }
  std::string message;
  if (!session.PlayActions(positional[1], message)) {
    std::cerr << "dungeon-play: " << message << "\n";
    return 1;
  }
  std::cout << session.Report();
  return 0;
}
