#pragma once
// Input readings shared by the in-game and in-action states (player 0).
#include <array>
#include <string>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "core/InputButtonName.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace TurnInput {

inline constexpr int kPlayer = 0;

// A swipe's vector as the one direction it points to most.
inline Direction SwipeToDirection(engine::Vec2 v) {
  if (v.x * v.x > v.y * v.y) return v.x > 0 ? Direction::Right : Direction::Left;
  return v.y > 0 ? Direction::Up : Direction::Down;
}

// The wheel's input action; a front end without that binding still turns the raw wheel.
inline float WheelAxis(const engine::InputService& in) {
  const float axis = in.GetAxis(kPlayer, InputButtonName::MouseScrollWheel);
  return axis != 0.0f ? axis : in.MouseWheel();
}

// The direct equipment keys, by EquipType, in the order they are tested.
inline const std::array<const std::string*, kEquipTypeCount>& SwitchKeys() {
  static const std::array<const std::string*, kEquipTypeCount> keys = {
      &InputButtonName::SwitchToEmpty, &InputButtonName::SwitchToSword, &InputButtonName::SwitchToBow,
      &InputButtonName::SwitchToShield, &InputButtonName::SwitchToGlove};
  return keys;
}

}  // namespace TurnInput
