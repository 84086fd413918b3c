#pragma once
// An equipment pickup's undo snapshot.
#include "platform/engine/Math.h"

struct WeaponData {
  engine::Vec2 position{};
  bool isOnTheGround = true;
};
