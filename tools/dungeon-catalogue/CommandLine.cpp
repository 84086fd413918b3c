/*
 * Turns the program's arguments into a CommandLine, supplies the default paths and builds the
 * usage text. ParseCommandLine prints nothing and does not exit: the first mistake is left in the
 * error field for the caller. It reads all the arguments first and only then checks which options
 * suit the sub-command, so options may stand before or after it.
 */
#include "CommandLine.h"

#include <charconv>
#include <filesystem>
#include <string_view>

#include "Subcommands.h"
#include "levelmap/LevelMapLayout.h"
#include "levelmap/RoadTileManager.h"
#include "levelmap/ZoneTileManager.h"

namespace {

// from_chars takes no leading plus and stops at the first character that does not fit, so the plus
// is removed and the end position is checked: "+7" gives 7, while "7x", an empty text and a number
// too large for int are refused. After a refusal the value must not be used.
bool ParseInt(std::string_view text, int& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string DefaultCataloguePath() { return std::string(GAME_ASSETS_DIR) + "/levels/catalogue.json"; }
std::string DefaultLayoutPath() { return DefaultLevelMapLayoutPath(); }
std::string DefaultRoadsPath() { return RoadTileManager::DefaultRoadTablePath(); }
std::string DefaultZonesPath() { return ZoneTileManager::DefaultZoneTablePath(); }

// An empty name means that --catalogue was not given. Otherwise the files themselves are compared,
// not the spelling of their paths, so a relative path or a link to the shipped file counts as
// shipped. If the comparison fails, as for a missing file, the answer is false.
bool IsShippedCatalogue(const std::string& catalogue) {
  std::error_code ec;
  return catalogue.empty() || std::filesystem::equivalent(catalogue, DefaultCataloguePath(), ec);
}

std::string UsageText() {
  std::string text =
      "usage: dungeon-catalogue [--catalogue FILE] SUBCOMMAND\n"
      "  FILE defaults to " + DefaultCataloguePath() + "\n"
      "  --layout FILE: the level map's layout; defaults to " + DefaultLayoutPath() + "\n"
      "  with the shipped catalogue (with another catalogue the map sub-commands need it, and check\n"
      "  checks a layout only when one is named)\n"
      "  --roads FILE, --zones FILE: the road and zone tables regenerate-map rewrites and check checks;\n"
      "  default to roads.json and zones.json beside the shipped layout with the shipped catalogue,\n"
      "  else none\n\n"
      "sub-commands:\n";
  for (const SubcommandInfo& s : AllSubcommands()) {
    std::string head = "  " + std::string(s.name);
    // Pads to column 26 so that the summaries line up; a longer name is not cut.
    if (head.size() < 26) head.resize(26, ' ');
    text += head + std::string(s.summary) + "\n";
  }
  text +=
      "\nexit status: 0 every test passed, 2 a test failed, 1 an index error or a catalogue that cannot be\n"
      "read or saved (check-map: the counts differ), 64 a usage error\n";
  return text;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine cl;
  auto fail = [&](std::string message) {
    // Keeps only the first message, so errors that follow from an earlier one do not hide it.
    if (cl.error.empty()) cl.error = std::move(message);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Accepts both "--at=3" and "--at 3". No result means that the argument is not this option,
    // and the chain below tries the next. A missing value gives an empty text, so the option still
    // counts as recognised and its own check adds no second message.
    auto value = [&](std::string_view option) -> std::optional<std::string_view> {
      if (arg.size() > option.size() && arg.substr(0, option.size()) == option && arg[option.size()] == '=') {
        return arg.substr(option.size() + 1);
      }
      if (arg != option) return std::nullopt;
      if (i + 1 >= argc) {
        fail(std::string(option) + " needs a value");
        return std::string_view{};
      }
      // Takes the next argument whatever it looks like, so "--at -1" reads -1 and not an unknown
      // option.
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (auto file = value("--catalogue")) {
      if (file->empty()) fail("--catalogue needs a file name");
      cl.catalogue = std::string(*file);
    } else if (auto file = value("--out")) {
      if (file->empty()) fail("--out needs a file name");
      cl.out = std::string(*file);
    } else if (auto prefix = value("--screenshots")) {
      if (prefix->empty()) fail("--screenshots needs a file name prefix");
      cl.screenshots = std::string(*prefix);
    } else if (auto at = value("--at")) {
      int n = 0;
      // Any integer is accepted here; RunAddLevel checks the range, which depends on the size of
      // the loaded list.
      if (ParseInt(*at, n)) {
        cl.at = n;
      } else {
        fail("--at needs an integer, not \"" + std::string(*at) + "\"");
      }
    } else if (auto jobs = value("--jobs")) {
      int n = 0;
      if (ParseInt(*jobs, n) && n > 0) {
        cl.jobs = n;
      } else {
        fail("--jobs needs a whole number above 0, not \"" + std::string(*jobs) + "\"");
      }
    } else if (auto layout = value("--layout")) {
      if (layout->empty()) fail("--layout needs a file name");
      cl.layout = std::string(*layout);
    } else if (auto roads = value("--roads")) {
      if (roads->empty()) fail("--roads needs a file name");
      cl.roads = std::string(*roads);
    } else if (auto zones = value("--zones")) {
      if (zones->empty()) fail("--zones needs a file name");
      cl.zones = std::string(*zones);
    } else if (arg.size() > 1 && arg.front() == '-') {
      fail("unknown option " + std::string(arg));
    } else if (cl.subcommand.empty()) {
      cl.subcommand = std::string(arg);
      if (!FindSubcommand(cl.subcommand)) fail("unknown sub-command " + cl.subcommand);
    } else {
      fail("unexpected argument " + std::string(arg));
    }
  }
  // A request for help skips the checks below, so it needs no sub-command.
  if (cl.help) return cl;
  if (cl.subcommand.empty()) fail("no sub-command given");
  if (cl.at && cl.subcommand != "add-level") fail("--at belongs to add-level only");
  if (cl.jobs && cl.subcommand != "verify" && cl.subcommand != "pieces") fail("--jobs belongs to verify and pieces only");
  const bool mapSubcommand = cl.subcommand == "regenerate-map" || cl.subcommand == "check-map";
  if (!cl.layout.empty() && !mapSubcommand && cl.subcommand != "check" && cl.subcommand != "player-script") {
    fail("--layout belongs to regenerate-map, check-map, check and player-script only");
  }
  if ((!cl.out.empty() || !cl.screenshots.empty()) && cl.subcommand != "player-script") {
    // When both options are given, the message names --out.
    fail(std::string(cl.out.empty() ? "--screenshots" : "--out") + " belongs to player-script only");
  }
  if ((!cl.roads.empty() || !cl.zones.empty()) && cl.subcommand != "regenerate-map" && cl.subcommand != "check") {
    fail(std::string(cl.roads.empty() ? "--zones" : "--roads") + " belongs to regenerate-map and check only");
  }
  // Another catalogue's map must never overwrite (or be judged against) the shipped catalogue's.
  if (mapSubcommand && cl.layout.empty() && !IsShippedCatalogue(cl.catalogue)) {
    fail(cl.subcommand + " on a catalogue other than the shipped one needs --layout FILE");
  }
  return cl;
}
