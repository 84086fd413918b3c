#pragma once
// The arrow's undo snapshot.
#include "platform/engine/Math.h"

struct ArrowData {
  engine::Vec2 position{};
  engine::Vec2 direction{};
  bool isOnTheGround = false;
};
