#pragma once
// PLACEHOLDER: replaced by the physics module.
namespace engine {
class Scene;
class PhysicsWorld {
 public:
  void Step(Scene&) {}
};
}  // namespace engine
