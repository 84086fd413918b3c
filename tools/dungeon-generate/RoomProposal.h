#pragma once
// A random room for a wanted set of objects: walls round an inner area of the asked size, a few inner
// walls, the goal in the outer wall with an exit walk that leaves the room, a door in front of the
// goal when there are monsters, and the objects on free floor cells. Deterministic in its seed.
#include <cstdint>
#include <string>

struct RoomWish {
  std::string objects;  // legend characters, one per object; 'S' is a pair of stairs, 'L' a 2 by 2 monster
  int minWidth = 7, maxWidth = 9;    // inner cells
  int minHeight = 5, maxHeight = 7;
  double walls = 0.12;  // share of the inner cells made walls
};

// The level file's text, `name:` set to `name`; empty when the objects do not fit the room drawn.
std::string ProposeRoom(const RoomWish& wish, std::uint64_t seed, const std::string& name);
