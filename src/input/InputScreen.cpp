/*
 * Gives the size of the screen and tests points against it, asking for the size again at each test
 * so that a changed resolution counts at once.
 */
#include "input/InputScreen.h"

#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIViews.h"

engine::Vec2 InputScreen::Size(const engine::Scene& scene) {
  if (size.x > 0 && size.y > 0) return size;
  if (!looked_) {
    // Set before the search, so a scene without a scaler is searched only once.
    looked_ = true;
    if (auto* s = scene.FindObjectOfType<engine::CanvasScaler>()) scaler_ = &s->gameObject();
  }
  if (engine::GameObject* go = scaler_.get()) {
    if (auto* s = go->GetComponent<engine::CanvasScaler>()) return s->referenceResolution;
  }
  return scene.engine().ui().ReferenceResolution();
}

bool InputScreen::Contains(const engine::Scene& scene, engine::Vec2 p) {
  const engine::Vec2 s = Size(scene);
  return p.x > 0 && p.y > 0 && p.x < s.x && p.y < s.y;
}
