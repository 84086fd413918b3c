#pragma once
// What the window shows until the game's own scenes are wired in: a title card, then one room built from
// the game's sprites (floor, walls, fixtures, pickups, monsters and the hero), with the hero walking a cell
// per direction input. It reads only the engine's input service, so scripts drive it like a player.
#include "platform/engine/Engine.h"

namespace dungeon_app {

class DemoRoom;

// Builds the room into the engine's scene; returns the component that runs it.
DemoRoom& BuildDemoRoom(engine::Engine& engine);

bool DemoShowsTitle(const DemoRoom& room);

}  // namespace dungeon_app
