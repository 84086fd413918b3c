#pragma once
// The touch effects kept for reuse. It grows as needed: an effect is taken when one is spawned and comes
// back, deactivated, when its clip has played. Effects are children of one parent object and go with it.
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {
class AnimatorController;
class Scene;
}

class TouchEffect;

class TouchEffectPool {
 public:
  // The built-in look: a short burst of four frames, sprites "touch_effect_0" to "touch_effect_3".
  static std::shared_ptr<const engine::AnimatorController> DefaultController();

  TouchEffectPool(engine::GameObject& parent, std::shared_ptr<const engine::AnimatorController> controller);
  TouchEffectPool(const TouchEffectPool&) = delete;
  TouchEffectPool& operator=(const TouchEffectPool&) = delete;

  // An active effect, reused if one is free.
  TouchEffect& Get();
  void Release(TouchEffect& effect);

  int CountAll() const;       // effects made and still alive
  int CountInactive() const;  // of those, the ones waiting in the pool

 private:
  TouchEffect& Make();

  engine::Scene* scene_;
  engine::ObjectRef parent_;
  std::shared_ptr<const engine::AnimatorController> controller_;
  std::vector<engine::ObjectRef> all_;
  std::vector<engine::ObjectRef> free_;
};
