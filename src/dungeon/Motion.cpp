/*
 * Starts tweens on the tween manager of an object's engine and returns a handle to wait on or
 * kill. A single move reads the object's position at the call, builds its end point with Target
 * and goes through EasedMove. MoveBoth joins two tweens in a sequence, so one handle stands for
 * both.
 */
#include "dungeon/Motion.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

engine::TweenManager& Tweens(GameObject& go) { return go.scene().engine().tweens(); }

template <class T>
T& Eased(T& tween, Motion::Ease ease) {
  switch (ease) {
    case Motion::Ease::Linear: tween.SetEase(engine::Ease::Linear); break;
    case Motion::Ease::OutSine: tween.SetEase(engine::Ease::OutSine); break;
    // Default sets nothing, so the tween keeps the ease it was created with.
    case Motion::Ease::Default: break;
  }
  return tween;
}

Vec3 Target(Vec3 from, Vec2 target) { return {target.x, target.y, from.z}; }

engine::Tween EasedMove(GameObject& go, Vec3 end, double seconds, Motion::Ease ease) {
  engine::Tween t = Tweens(go).Move(go, end, seconds);
  return Eased(t, ease);
}

}  // namespace

namespace Motion {

void Kill(const Handle& h) { h.Kill(false); }

Handle MoveTo(GameObject& go, Vec2 target, double seconds, Ease ease) {
  return EasedMove(go, Target(go.transform().position(), target), seconds, ease);
}

Handle MoveAtSpeed(GameObject& go, Vec2 target, float unitsPerSecond) {
  const Vec3 from = go.transform().position();
  const float distance = (target - from.xy()).Magnitude();
  // The time is distance over speed: 4 units at 8 per second take 0.5 seconds. A speed of zero or
  // less gives a time of 0 instead of a division by zero.
  return EasedMove(go, Target(from, target), unitsPerSecond > 0 ? distance / unitsPerSecond : 0.0, Ease::Linear);
}

Handle MoveBoth(GameObject& a, Vec2 targetA, GameObject& b, Vec2 targetB, double seconds, Ease ease) {
  // The manager of a drives both moves, so b has to belong to the same engine.
  engine::TweenManager& tweens = Tweens(a);
  engine::Tween first = tweens.Move(a, Target(a.transform().position(), targetA), seconds);
  engine::Tween second = tweens.Move(b, Target(b.transform().position(), targetB), seconds);
  Eased(first, ease);
  Eased(second, ease);
  engine::Sequence s = tweens.CreateSequence();
  // Join sets the second move beside the first; a second Append would run it afterwards.
  s.Append(first).Join(second);
  return s;
}

Handle ShakePosition(GameObject& go, double seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                     Ease ease) {
  engine::Tween t = Tweens(go).ShakePosition(go, seconds, strength, vibrato, randomness, false, fadeOut);
  return Eased(t, ease);
}

Handle FadeSprite(engine::SpriteRenderer& sprite, float alpha, double seconds) {
  return Tweens(sprite.gameObject()).Fade(sprite, alpha, seconds);
}

}  // namespace Motion
