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

enum Property : int { kLocalPosition, kLocalRotation, kLocalScale };

constexpr std::uint8_t kAllAxes = 0b111;

Vec3 Axis(int bit, float v) { return {bit == 0 ? v : 0.0f, bit == 1 ? v : 0.0f, bit == 2 ? v : 0.0f}; }

std::function<Vec3()> WorldPosition(GameObject* g) {
  return [g] { return g->transform().position(); };
}
std::function<void(Vec3)> SetWorldPosition(GameObject* g) {
  return [g](Vec3 v) { g->transform().SetPosition(v); };
}
std::function<Vec3()> LocalPosition(GameObject* g) {
  return [g] { return g->transform().localPosition; };
}
std::function<void(Vec3)> SetLocalPosition(GameObject* g) {
  return [g](Vec3 v) { g->transform().localPosition = v; };
}

Random& RandomOf(GameObject& go, Random* random) { return random ? *random : go.scene().engine().random(); }

}  // namespace

Tween TweenManager::Vec3Tween(GameObject& go, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                              double duration, std::uint8_t axes, bool snapping) {
  auto core = std::make_unique<detail::ValueTween<Vec3>>(std::move(get), std::move(set), end, duration);
  core->axes = axes;
  core->snapping = snapping;
  core->SetTarget(&go);
  return Add(std::move(core));
}

Tween TweenManager::Move(GameObject& go, Vec3 end, double duration, bool snapping) {
  return Vec3Tween(go, WorldPosition(&go), SetWorldPosition(&go), end, duration, kAllAxes, snapping);
}
Tween TweenManager::MoveX(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, WorldPosition(&go), SetWorldPosition(&go), Axis(0, end), duration, 0b001, snapping);
}
Tween TweenManager::MoveY(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, WorldPosition(&go), SetWorldPosition(&go), Axis(1, end), duration, 0b010, snapping);
}
Tween TweenManager::MoveZ(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, WorldPosition(&go), SetWorldPosition(&go), Axis(2, end), duration, 0b100, snapping);
}
Tween TweenManager::LocalMove(GameObject& go, Vec3 end, double duration, bool snapping) {
  return Vec3Tween(go, LocalPosition(&go), SetLocalPosition(&go), end, duration, kAllAxes, snapping);
}
Tween TweenManager::LocalMoveX(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, LocalPosition(&go), SetLocalPosition(&go), Axis(0, end), duration, 0b001, snapping);
}
Tween TweenManager::LocalMoveY(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, LocalPosition(&go), SetLocalPosition(&go), Axis(1, end), duration, 0b010, snapping);
}
Tween TweenManager::LocalMoveZ(GameObject& go, float end, double duration, bool snapping) {
  return Vec3Tween(go, LocalPosition(&go), SetLocalPosition(&go), Axis(2, end), duration, 0b100, snapping);
}

Tween TweenManager::Scale(GameObject& go, Vec3 end, double duration) {
  GameObject* g = &go;
  return Vec3Tween(
      go, [g] { return g->transform().localScale; }, [g](Vec3 v) { g->transform().localScale = v; }, end, duration,
      kAllAxes, false);
}
Tween TweenManager::Scale(GameObject& go, float end, double duration) { return Scale(go, Vec3{end, end, end}, duration); }

Tween TweenManager::Rotate(GameObject& go, Vec3 endEuler, double duration) {
  GameObject* g = &go;
  // Only z is composed through parents (see Transform::eulerAngles).
  auto set = [g](Vec3 world) {
    Vec3 local = world;
    if (GameObject* p = g->transform().parent()) local.z -= p->transform().eulerAngles().z;
    g->transform().localEulerAngles = local;
  };
  return Vec3Tween(go, [g] { return g->transform().eulerAngles(); }, set, endEuler, duration, kAllAxes, false);
}
Tween TweenManager::LocalRotate(GameObject& go, Vec3 endEuler, double duration) {
  GameObject* g = &go;
  return Vec3Tween(
      go, [g] { return g->transform().localEulerAngles; }, [g](Vec3 v) { g->transform().localEulerAngles = v; },
      endEuler, duration, kAllAxes, false);
}

Tween TweenManager::OffsetPathTween(GameObject& go, int property, PathPoints points, double duration,
                              bool snapping) {
  GameObject* g = &go;
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  switch (property) {
    case kLocalRotation:
      get = [g] { return g->transform().localEulerAngles; };
      set = [g](Vec3 v) { g->transform().localEulerAngles = v; };
      break;
    case kLocalScale:
      get = [g] { return g->transform().localScale; };
      set = [g](Vec3 v) { g->transform().localScale = v; };
      break;
    default:
      get = LocalPosition(g);
      set = SetLocalPosition(g);
      break;
  }
  auto core = std::make_unique<detail::PathTween>(std::move(get), std::move(set), std::move(points), duration);
  core->snapping = snapping;
  core->SetTarget(&go);
  return Add(std::move(core));
}

Tween TweenManager::ShakePosition(GameObject& go, double duration, Vec3 strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut, Random* random) {
  return OffsetPathTween(go, kLocalPosition,
                   MakeShakePath(duration, strength, vibrato, randomness, fadeOut, RandomOf(go, random)), duration,
                   snapping);
}
Tween TweenManager::ShakeRotation(GameObject& go, double duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut, Random* random) {
  return OffsetPathTween(go, kLocalRotation,
                   MakeShakePath(duration, strength, vibrato, randomness, fadeOut, RandomOf(go, random)), duration,
                   false);
}
Tween TweenManager::ShakeScale(GameObject& go, double duration, Vec3 strength, int vibrato, float randomness,
                               bool fadeOut, Random* random) {
  return OffsetPathTween(go, kLocalScale,
                   MakeShakePath(duration, strength, vibrato, randomness, fadeOut, RandomOf(go, random)), duration,
                   false);
}

Tween TweenManager::PunchPosition(GameObject& go, Vec3 punch, double duration, int vibrato, float elasticity,
                                  bool snapping) {
  return OffsetPathTween(go, kLocalPosition, MakePunchPath(punch, duration, vibrato, elasticity), duration, snapping);
}
Tween TweenManager::PunchScale(GameObject& go, Vec3 punch, double duration, int vibrato, float elasticity) {
  return OffsetPathTween(go, kLocalScale, MakePunchPath(punch, duration, vibrato, elasticity), duration, false);
}
Tween TweenManager::PunchRotation(GameObject& go, Vec3 punch, double duration, int vibrato, float elasticity) {
  return OffsetPathTween(go, kLocalRotation, MakePunchPath(punch, duration, vibrato, elasticity), duration, false);
}

Tween TweenManager::Fade(CanvasGroup& group, float endAlpha, double duration) {
  CanvasGroup* p = &group;
  return ToFloat([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, endAlpha, duration)
      .SetTarget(&group.gameObject());
}

Tween TweenManager::ToFloat(std::function<float()> get, std::function<void(float)> set, float end, double duration) {
  return Add(std::make_unique<detail::ValueTween<float>>(std::move(get), std::move(set), end, duration));
}
Tween TweenManager::ToInt(std::function<int()> get, std::function<void(int)> set, int end, double duration) {
  return Add(std::make_unique<detail::ValueTween<int>>(std::move(get), std::move(set), end, duration));
}
Tween TweenManager::ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, double duration) {
  return Add(std::make_unique<detail::ValueTween<Vec3>>(std::move(get), std::move(set), end, duration));
}
Tween TweenManager::ToColor(std::function<Color()> get, std::function<void(Color)> set, Color end,
                            double duration) {
  return Add(std::make_unique<detail::ValueTween<Color>>(std::move(get), std::move(set), end, duration));
}

}  // namespace engine
