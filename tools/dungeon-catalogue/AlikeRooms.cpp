/*
 * Compares the room grids of the occupied slots pair by pair and reports the pairs that are too
 * alike. The rooms are loaded first, so the pair loop works on grids in memory. It tracks the
 * closest pair as well as the breaches, because a passed result names the closest pair while a
 * failed one gives the number of breaches.
 */
#include "AlikeRooms.h"

#include <cmath>

#include "RoomLikeness.h"
#include "SlotText.h"
#include "play/LevelFile.h"

namespace {

// Whole percents, and the bound compared in them too, so that a message never reads "75 % (at most 75 %)".
long Percents(double share) { return std::lround(share * 100); }
std::string Percent(double share) { return std::to_string(Percents(share)) + " %"; }

struct Room {
  std::string name;
  Grid grid;
  std::string canonical;
};

}  // namespace

AlikeRoomsCheck CheckAlikeRooms(const LevelMapScriptableObject& catalogue, const std::filesystem::path& folder,
                                double maxLikeness) {
  std::vector<Room> rooms;
  for (const Level& level : catalogue.list) {
    if (!level.occupy || level.templateName.empty()) continue;
    // The error code keeps an unreadable path from throwing; such a slot is skipped like a missing
    // file.
    std::error_code ec;
    const std::filesystem::path file = folder / level.templateName;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    const LevelFileResult loaded = LoadLevelFile(file.string());
    if (!loaded.ok()) continue;
    rooms.push_back(Room{level.levelName, loaded.level.rows, CanonicalGrid(loaded.level.rows)});
  }
  AlikeRoomsCheck check;
  const std::string bound = " (at most " + Percent(maxLikeness) + ")";
  // Starts below zero so that the first pair is taken even with a likeness of 0.
  double closest = -1;
  std::string closestPair;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    for (std::size_t j = i + 1; j < rooms.size(); ++j) {
      // Equal canonical grids count as fully alike without the call to RoomLikeness.
      const double like =
          rooms[i].canonical == rooms[j].canonical ? 1.0 : RoomLikeness(rooms[i].grid, rooms[j].grid);
      const std::string pair = "levels " + Quoted(rooms[i].name) + " and " + Quoted(rooms[j].name);
      if (like > closest) closest = like, closestPair = pair;
      // With a bound of 0.75, a likeness of 0.754 rounds to 75 and passes, while 0.756 rounds to
      // 76 and is a breach.
      if (Percents(like) > Percents(maxLikeness)) {
        check.breaches.push_back("likeness check: " + pair + " are alike in " + Percent(like) + " of their cells" + bound);
      }
    }
  }
  if (check.passed()) {
    // The second wording covers pairs that share nothing and also a catalogue with fewer than two
    // loaded rooms, where closest is still -1.
    check.result = "Room Likeness Test: Passed, " +
                   (closest > 0 ? "closest: " + closestPair + " in " + Percent(closest) + " of their cells"
                                : std::string("no two rooms alike in any cell")) +
                   bound;
  } else {
    check.result = "Room Likeness Test: Failed, " + std::to_string(check.breaches.size()) +
                   (check.breaches.size() == 1 ? " pair" : " pairs") + bound;
  }
  return check;
}
