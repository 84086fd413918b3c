#pragma once
// A monster's undo snapshot.
#include "platform/engine/Math.h"

struct MonsterData {
  engine::Vec2 position{};
  engine::Vec2 direction{};
  bool isAlive = true;
};
