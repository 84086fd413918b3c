/*
 * Holds the hero's state as plain values, so a snapshot does not depend on any scene object.
 */
#pragma once
// The hero's undo snapshot.
#include "core/EquipType.h"
#include "platform/engine/Math.h"

struct PlayerData {
  EquipType equip = EquipType::Empty;
  engine::Vec2 position{};
  engine::Vec2 direction{};
  bool hasSword = false;
  bool hasBow = false;
  bool hasArrow = false;
  bool hasShield = false;
  bool hasGlove = false;
};
