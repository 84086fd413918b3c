/*
 * While enabled, turns the swipes of the input service into Direction values and raises
 * FlickAction with them.
 */
#include "input/TouchManager.h"

#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace {

// Compares exactly, with y pointing up, unlike screen points: (0, 1) is Up. A diagonal or a longer
// vector gives no direction.
std::optional<Direction> FlickDirection(engine::Vec2 v) {
  if (v == engine::Vec2{0, 1}) return Direction::Up;
  if (v == engine::Vec2{0, -1}) return Direction::Down;
  if (v == engine::Vec2{-1, 0}) return Direction::Left;
  if (v == engine::Vec2{1, 0}) return Direction::Right;
  return std::nullopt;
}

}  // namespace

void TouchManager::OnFingerFlickTriggered(engine::Vec2 direction) {
  if (auto d = FlickDirection(direction)) FlickAction(*d);
}

void TouchManager::OnEnable() {
  engine::InputService& in = engine().input();
  // Kept so that OnDisable returns the token only to the service that issued it.
  subscribed_ = &in;
  swipeToken_ = in.OnSwipe.Subscribe([this](engine::Vec2 v) { OnFingerFlickTriggered(v); });
}

void TouchManager::OnDisable() {
  // A service replaced since took its events with it.
  if (subscribed_ && subscribed_ == &engine().input()) subscribed_->OnSwipe.Unsubscribe(swipeToken_);
  subscribed_ = nullptr;
}
