/*
 * Makes touch effect objects on demand and recycles them. Get reuses one from free_ or falls back
 * on Make, and a finished effect comes back through Release by way of the pool pointer that Make
 * stored in it. Both lists hold object references that read as null once the object is destroyed,
 * so Get skips such entries and the counts leave them out.
 */
#include "input/TouchEffectPool.h"

#include <algorithm>

#include "input/TouchEffect.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

std::shared_ptr<const engine::AnimatorController> TouchEffectPool::DefaultController() {
  // Parsed at the first call, then shared by the pools that were given no controller.
  static const std::shared_ptr<const engine::AnimatorController> controller = engine::AnimatorController::Parse(
      R"({ "states": [ { "name": "Touch", "length": 0.25,
             "frames": ["touch_effect_0", "touch_effect_1", "touch_effect_2", "touch_effect_3"] } ] })",
      "the built-in touch effect");
  return controller;
}

TouchEffectPool::TouchEffectPool(engine::GameObject& parent, std::shared_ptr<const engine::AnimatorController> controller)
    : scene_(&parent.scene()), parent_(&parent), controller_(controller ? std::move(controller) : DefaultController()) {}

TouchEffect& TouchEffectPool::Make() {
  engine::GameObject& go = scene_->CreateGameObject("TouchEffect", parent_.get());
  go.layer = engine::Layers::UI;
  auto& sprite = go.AddComponent<engine::SpriteRenderer>();
  sprite.sortingLayer = "UI";
  sprite.sortingOrder = 1000;  // above every screen it is played on
  go.AddComponent<engine::Animator>(controller_);
  auto& effect = go.AddComponent<TouchEffect>();
  // A plain pointer, so the pool must stay alive as long as its effects can finish playing.
  effect.objectPool = this;
  // With a negative default state the effect keeps the clip name it was built with.
  if (controller_->defaultState() >= 0) effect.clip = controller_->states()[static_cast<std::size_t>(controller_->defaultState())].name;
  all_.emplace_back(&go);
  return effect;
}

TouchEffect& TouchEffectPool::Get() {
  while (!free_.empty()) {
    engine::GameObject* go = free_.back().get();
    // Removed before the check, so references to destroyed objects leave the list too.
    free_.pop_back();
    TouchEffect* effect = go ? go->GetComponent<TouchEffect>() : nullptr;
    if (!effect) continue;  // destroyed while it waited
    go->SetActive(true);
    return *effect;
  }
  return Make();
}

void TouchEffectPool::Release(TouchEffect& effect) {
  engine::GameObject& go = effect.gameObject();
  // A second release is ignored; listed twice, one object would be handed to two touches at once.
  if (std::any_of(free_.begin(), free_.end(), [&](const engine::ObjectRef& r) { return r == &go; })) return;
  go.SetActive(false);
  free_.emplace_back(&go);
}

int TouchEffectPool::CountAll() const {
  return static_cast<int>(std::count_if(all_.begin(), all_.end(), [](const engine::ObjectRef& r) { return r.get() != nullptr; }));
}

int TouchEffectPool::CountInactive() const {
  return static_cast<int>(std::count_if(free_.begin(), free_.end(), [](const engine::ObjectRef& r) { return r.get() != nullptr; }));
}
