#pragma once
// The one input remembered while an action runs: written by the in-action state, carried out (and
// emptied) by the in-game state when the action is over.
#include "core/BufferInputType.h"
#include "core/Direction.h"
#include "core/EquipType.h"

struct InputBuffer {
  BufferInputType bufferInputType = BufferInputType::None;
  Direction bufferInputDirection = Direction::Up;
  EquipType bufferEquipSwitchType = EquipType::Empty;
  bool isBufferEquipSwitchToNext = false;

  bool Empty() const { return bufferInputType == BufferInputType::None; }
  void Clear() { bufferInputType = BufferInputType::None; }
  // A later input replaces an earlier one.
  void HoldDirection(Direction direction) {
    bufferInputType = BufferInputType::Direction;
    bufferInputDirection = direction;
  }
  void HoldSwitchToNear(bool toNext) {
    bufferInputType = BufferInputType::SwitchEquipToNear;
    isBufferEquipSwitchToNext = toNext;
  }
  void HoldSwitchDirectly(EquipType equip) {
    bufferInputType = BufferInputType::SwitchEquipDirectly;
    bufferEquipSwitchType = equip;
  }
};
