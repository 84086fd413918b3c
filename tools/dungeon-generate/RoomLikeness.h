#pragma once
// How alike two rooms are, under the eight turns and mirrorings of the grid: the share of the inner
// cells that hold something (walls included, floor not) and hold the same thing in both. 1 means one
// room is the other turned or mirrored. The hero's start counts as a thing; the door and the goal too.
#include <string>
#include <vector>

using Grid = std::vector<std::string>;

// More alike than this is a near-copy: a room turned, mirrored or changed in a cell or two. Rooms made
// apart from each other share well under two thirds of their cells.
constexpr double kMaxRoomLikeness = 0.75;

// The eight images of a grid (the first is the grid itself).
std::vector<Grid> GridSymmetries(const Grid& grid);
// The least of the eight images, joined by newlines: equal for rooms that are one another turned or mirrored.
std::string CanonicalGrid(const Grid& grid);
// 0 to 1; 0 when no image has the other's size.
double RoomLikeness(const Grid& a, const Grid& b);
// The pieces (everything but floor and walls), sorted: "@DGmmw".
std::string PieceSet(const Grid& grid);
