/*
 * Remembers where and when each finger came down and tests later points against that start. Down
 * opens or restarts a track, Move classifies and marks it as reported, and Up runs Move once more
 * before Cancel drops the track. Classify holds the rule and keeps no state.
 */
#include "platform/sdl/SwipeRecognizer.h"

#include <algorithm>
#include <cmath>

namespace sdl {

SwipeRecognizer::SwipeRecognizer(SwipeSettings settings) : settings_(settings) {
  tracks_.reserve(10);  // ten fingers before the first allocation in play
}

std::optional<engine::Vec2> SwipeRecognizer::Classify(engine::Vec2 d, double seconds, const SwipeSettings& s) {
  if (!std::isfinite(d.x) || !std::isfinite(d.y) || seconds > s.maxSeconds) return std::nullopt;
  // Comparing squares spares a square root: with minDistance 20, a move of (12, 16) gives exactly
  // 400 and passes.
  if (d.SqrMagnitude() < s.minDistance * s.minDistance) return std::nullopt;
  const float ax = std::fabs(d.x), ay = std::fabs(d.y);
  if (ax == ay) return std::nullopt;  // exactly diagonal: no axis to snap to
  if (ax > ay) return engine::Vec2{d.x > 0 ? 1.0f : -1.0f, 0.0f};
  return engine::Vec2{0.0f, d.y > 0 ? -1.0f : 1.0f};  // screen y grows downwards
}

SwipeRecognizer::Track* SwipeRecognizer::Find(int finger) {
  auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.finger == finger; });
  // The pointer holds only until tracks_ next changes size.
  return it == tracks_.end() ? nullptr : &*it;
}

void SwipeRecognizer::Down(int finger, engine::Vec2 point, double seconds) {
  if (Track* t = Find(finger)) {
    *t = {finger, point, seconds, false};
    return;
  }
  tracks_.push_back({finger, point, seconds, false});
}

std::optional<engine::Vec2> SwipeRecognizer::Move(int finger, engine::Vec2 point, double seconds) {
  Track* t = Find(finger);
  if (!t || t->reported) return std::nullopt;
  auto swipe = Classify(point - t->start, seconds - t->startSeconds, settings_);
  // Only a success sets the flag, so a short move leaves the touch open for a later point.
  if (swipe) t->reported = true;
  return swipe;
}

std::optional<engine::Vec2> SwipeRecognizer::Up(int finger, engine::Vec2 point, double seconds) {
  auto swipe = Move(finger, point, seconds);
  Cancel(finger);
  return swipe;
}

void SwipeRecognizer::Cancel(int finger) {
  std::erase_if(tracks_, [&](const Track& t) { return t.finger == finger; });
}

}  // namespace sdl
