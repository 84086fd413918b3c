// The tweens the manager makes for objects, components and plain values.
#include <utility>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenValue.h"

namespace engine {

namespace {

// One bit per axis with x lowest, matching the 0b001, 0b010 and 0b100 passed by the single-axis
// moves.
constexpr std::uint8_t kAllAxes = 0b111;

// Takes an axis index, not a mask: Axis(1, 5) is {0, 5, 0} and goes with mask 0b010. The zeros
// only fill the axes outside the mask; they are not a destination.
Vec3 Axis(int bit, float v) { return {bit == 0 ? v : 0.0f, bit == 1 ? v : 0.0f, bit == 2 ? v : 0.0f}; }

using detail::TransformValue;

// The scene and its engine are looked up only when no generator is given, so a caller who passes
// one does not depend on them.
Random& RandomOf(GameObject& go, Random* random) { return random ? *random : go.scene().engine().random(); }

}  // namespace

// Shared by the move, scale and rotate tweens, which differ only in the transform value, the axis
// mask and snapping. The end value is stored as given; the start value is not read here, since the
// tween captures it when it first runs.
Tween TweenManager::Vec3Tween(GameObject& go, TransformValue value, Vec3 end, double duration, std::uint8_t axes,
                              bool snapping) {
  const detail::TransformAccess access{&go, value};
  auto core = std::make_unique<detail::ValueTween<Vec3, detail::TransformAccess>>(access, end, duration);
  core->axes = axes;
  core->snapping = snapping;
  // The access above holds a bare pointer to the object. Setting the target lets TargetLost stop
  // the tween from touching it once the object is destroyed.
  core->SetTarget(&go);
  // Add takes ownership and leaves core empty, so every setting has to be written before this
  // call. Later changes go through the returned handle.
  return Add(std::move(core));
}

Tween TweenManager::Move(GameObject& go, Vec3 end, double duration, bool snapping) {
  return Vec3Tween(go, TransformValue::Position, end, duration, kAllAxes, snapping);
}
Tween TweenManager::MoveX(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, TransformValue::Position, Axis(0, end), duration, 0b001, snapping);
}
Tween TweenManager::MoveY(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, TransformValue::Position, Axis(1, end), duration, 0b010, snapping);
}
Tween TweenManager::MoveZ(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, TransformValue::Position, Axis(2, end), duration, 0b100, snapping);
}
Tween TweenManager::LocalMove(GameObject& go, Vec3 end, double duration, bool snapping) {
  return Vec3Tween(go, TransformValue::LocalPosition, end, duration, kAllAxes, snapping);
}
Tween TweenManager::LocalMoveX(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, TransformValue::LocalPosition, Axis(0, end), duration, 0b001, snapping);
}
Tween TweenManager::LocalMoveY(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, TransformValue::LocalPosition, Axis(1, end), duration, 0b010, snapping);
}
Tween TweenManager::LocalMoveZ(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, TransformValue::LocalPosition, Axis(2, end), duration, 0b100, snapping);
}

// Scale and rotation take no snapping argument and start with it off; SetSnapping on the returned
// handle can still turn it on before the tween starts.
Tween TweenManager::Scale(GameObject& go, Vec3 end, double duration) {
  return Vec3Tween(go, TransformValue::LocalScale, end, duration, kAllAxes, false);
}
Tween TweenManager::Scale(GameObject& go, float end, double duration) { return Scale(go, Vec3{end, end, end}, duration); }

// Going from 350 to 10 degrees turns back through 340 degrees, not forward through 20. Pass 370 to
// get the short way.
Tween TweenManager::Rotate(GameObject& go, Vec3 endEuler, double duration) {
  return Vec3Tween(go, TransformValue::EulerAngles, endEuler, duration, kAllAxes, false);
}
Tween TweenManager::LocalRotate(GameObject& go, Vec3 endEuler, double duration) {
  return Vec3Tween(go, TransformValue::LocalEulerAngles, endEuler, duration, kAllAxes, false);
}

// The counterpart of Vec3Tween for shakes and punches: it takes a list of points in place of an
// end value, and sets no axis mask. The points are moved into the tween, so they are fixed from
// here on.
Tween TweenManager::OffsetPathTween(GameObject& go, TransformValue value, PathPoints points, double duration,
                                    bool snapping) {
  const detail::TransformAccess access{&go, value};
  auto core = std::make_unique<detail::PathTween>(access, std::move(points), duration);
  core->snapping = snapping;
  core->SetTarget(&go);
  return Add(std::move(core));
}

Tween TweenManager::ShakePosition(GameObject& go, double duration, Vec3 strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut, Random* random) {
  // The path is built during this call, not at the tween's start. Its random numbers are therefore
  // drawn in the order the shakes are created, even for a tween that is killed before it runs. The
  // duration is needed twice, once to lay out the points and once to time the tween.
  return OffsetPathTween(go, TransformValue::LocalPosition,
                   MakeShakePath(duration, strength, vibrato, randomness, fadeOut, RandomOf(go, random)), duration,
                   snapping);
}
Tween TweenManager::ShakeRotation(GameObject& go, double duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut, Random* random) {
  return OffsetPathTween(go, TransformValue::LocalEulerAngles,
                   MakeShakePath(duration, strength, vibrato, randomness, fadeOut, RandomOf(go, random)), duration,
                   false);
}
Tween TweenManager::ShakeScale(GameObject& go, double duration, Vec3 strength, int vibrato, float randomness,
                               bool fadeOut, Random* random) {
  return OffsetPathTween(go, TransformValue::LocalScale,
                   MakeShakePath(duration, strength, vibrato, randomness, fadeOut, RandomOf(go, random)), duration,
                   false);
}

Tween TweenManager::PunchPosition(GameObject& go, Vec3 punch, double duration, int vibrato, float elasticity,
                                  bool snapping) {
  // MakePunchPath takes the vector first and the duration second, the reverse of MakeShakePath. No
  // generator is passed, so punches leave the engine's random sequence untouched.
  return OffsetPathTween(go, TransformValue::LocalPosition, MakePunchPath(punch, duration, vibrato, elasticity), duration, snapping);
}
Tween TweenManager::PunchScale(GameObject& go, Vec3 punch, double duration, int vibrato, float elasticity) {
  return OffsetPathTween(go, TransformValue::LocalScale, MakePunchPath(punch, duration, vibrato, elasticity), duration, false);
}
Tween TweenManager::PunchRotation(GameObject& go, Vec3 punch, double duration, int vibrato, float elasticity) {
  return OffsetPathTween(go, TransformValue::LocalEulerAngles, MakePunchPath(punch, duration, vibrato, elasticity), duration, false);
}

Tween TweenManager::Fade(CanvasGroup& group, float endAlpha, double duration) {
  CanvasGroup* p = &group;
  // The getter and setter hold a bare pointer to the group. ToFloat sets no target, so it is added
  // here, through the handle, to tie the tween to the group's object. That also lets an object key
  // find the fade.
  return ToFloat([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, endAlpha, duration)
      .SetTarget(&group.gameObject());
}

// Without a target nothing tells the tween that its data is gone. Whatever get and set refer to
// must outlive the tween, unless the caller ties it to an object with SetTarget or kills it in
// time.
Tween TweenManager::ToFloat(std::function<float()> get, std::function<void(float)> set, float end, double duration) {
  return Add(std::make_unique<detail::ValueTween<float>>(detail::FunctionAccess<float>{std::move(get), std::move(set)},
                                                         end, duration));
}
Tween TweenManager::ToInt(std::function<int()> get, std::function<void(int)> set, int end, double duration) {
  return Add(
      std::make_unique<detail::ValueTween<int>>(detail::FunctionAccess<int>{std::move(get), std::move(set)}, end, duration));
}
// Differs from Vec3Tween in going through the two functions instead of a transform, and in leaving
// the axis mask at its default.
Tween TweenManager::ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, double duration) {
  return Add(std::make_unique<detail::ValueTween<Vec3>>(detail::FunctionAccess<Vec3>{std::move(get), std::move(set)},
                                                        end, duration));
}
// ColorTo comes through here with a setter that writes the whole colour, alpha included. If a Fade
// runs on the same component at the same time, both write alpha and the one applied last in the
// frame wins.
Tween TweenManager::ToColor(std::function<Color()> get, std::function<void(Color)> set, Color end,
                            double duration) {
  return Add(std::make_unique<detail::ValueTween<Color>>(detail::FunctionAccess<Color>{std::move(get), std::move(set)},
                                                         end, duration));
}

}  // namespace engine
