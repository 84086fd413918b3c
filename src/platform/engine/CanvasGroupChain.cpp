/*
 * Combines the enabled canvas groups from an object up to its root; nothing is cached, so each
 * query walks the whole parent chain again.
 */
#include "platform/engine/CanvasGroupChain.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {
template <class F>
void ForEachGroup(const GameObject& go, F&& f) {
  // Starts at the object itself, so its own groups count too.
  for (const GameObject* o = &go; o; o = o->transform().parent()) {
    for (const auto& c : o->components()) {
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->IsDestroyed()) f(*g);
    }
  }
}
}  // namespace

float EffectiveAlpha(const GameObject& go) {
  // Stays 1 when there is no group; nested groups of 0.5 and 0.5 give 0.25.
  float alpha = 1.0f;
  ForEachGroup(go, [&](const CanvasGroup& g) { alpha *= g.alpha; });
  return alpha;
}

bool EffectiveInteractable(const GameObject& go) {
  bool on = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool EffectiveBlocksRaycasts(const GameObject& go) {
  bool on = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace engine
