#pragma once
// The moves, shakes and fades of the dungeon's objects, started in one call and awaited in a routine:
//   co_await Motion::Wait(Motion::MoveAtSpeed(go, target, 8));
// Every motion lands exactly on its end value (a shake ends where it began), so objects stay on
// their cells; in instant mode every motion ends at the next step.
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Motion {

enum class Ease { Default, Linear, OutSine };

using Handle = engine::TweenHandle;

// Stops the motion where it is.
void Kill(const Handle& h);

// World position; z is kept.
Handle MoveTo(engine::GameObject& go, engine::Vec2 target, double seconds, Ease ease);
Handle MoveAtSpeed(engine::GameObject& go, engine::Vec2 target, float unitsPerSecond);
// Two moves that start together and last as long.
Handle MoveBoth(engine::GameObject& a, engine::Vec2 targetA, engine::GameObject& b, engine::Vec2 targetB,
                double seconds, Ease ease);
// Shakes the local position and returns it exactly to where it began.
Handle ShakePosition(engine::GameObject& go, double seconds, engine::Vec3 strength, int vibrato, float randomness,
                     bool fadeOut, Ease ease = Ease::Default);
Handle FadeSprite(engine::SpriteRenderer& sprite, float alpha, double seconds);

inline engine::WaitForCompletion Wait(const Handle& h) { return engine::WaitForCompletion(h); }

}  // namespace Motion
