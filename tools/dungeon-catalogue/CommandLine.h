#pragma once
// The command line of dungeon-catalogue: one sub-command, the catalogue file, add-level's position,
// verify's number of threads and the level map's layout, road and zone files.
#include <optional>
#include <string>

// Exit statuses of the tool.
inline constexpr int kExitPassed = 0;
inline constexpr int kExitError = 1;   // an index error, or a catalogue that cannot be read or saved
inline constexpr int kExitFailed = 2;  // a test reported a failure
inline constexpr int kExitUsage = 64;

struct CommandLine {
  std::string catalogue;  // empty: the shipped catalogue
  std::string subcommand;
  std::optional<int> at;  // add-level --at N
  std::optional<int> jobs;  // verify --jobs N
  std::string layout;       // --layout FILE; empty: the shipped layout, with the shipped catalogue only
  std::string roads;        // regenerate-map --roads FILE
  std::string zones;        // regenerate-map --zones FILE
  std::string out;          // player-script --out FILE; empty: standard output
  std::string screenshots;  // player-script --screenshots PREFIX
  bool help = false;
  std::string error;  // set on a usage error
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();
// assets/levels/catalogue.json under the project's assets folder.
std::string DefaultCataloguePath();
// assets/levelmap/level_map.json, roads.json and zones.json: the shipped catalogue's map files.
std::string DefaultLayoutPath();
std::string DefaultRoadsPath();
std::string DefaultZonesPath();
// The catalogue named on the command line is the shipped one (or none was named).
bool IsShippedCatalogue(const std::string& catalogue);
