#include "screens/HiddenRowGaps.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UIViews.h"

namespace HiddenRowGaps {

void Close(const engine::UIView& view) {
  if (!view.root()) return;
  std::vector<engine::RectTransform*> rows;
  for (engine::GameObject* c : view.root()->transform().children()) {
    auto* rt = c->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    for (const engine::GameObject* g : c->transform().children()) {
      if (g->name == "Label") {
        rows.push_back(rt);
        break;
      }
    }
  }
  if (rows.size() < 2) return;
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto* a, const auto* b) { return a->anchoredPosition().y < b->anchoredPosition().y; });
  // Each shown row keeps the space it had above it, now under the shown row before it.
  auto top = [](const engine::RectTransform* rt) { return rt->anchoredPosition().y - rt->sizeDelta.y * 0.5f; };
  std::vector<float> gapAbove(rows.size(), 0.0f);
  for (std::size_t i = 1; i < rows.size(); ++i) gapAbove[i] = top(rows[i]) - (top(rows[i - 1]) + rows[i - 1]->sizeDelta.y);
  const float lastBottom = top(rows.back()) + rows.back()->sizeDelta.y;
  float bottom = 0.0f;  // of the last shown row, as placed
  bool placedAny = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::RectTransform* rt = rows[i];
    if (!rt->gameObject().activeSelf()) continue;
    if (placedAny) rt->SetAnchoredPosition({rt->anchoredPosition().x, bottom + gapAbove[i] + rt->sizeDelta.y * 0.5f});
    bottom = top(rt) + rt->sizeDelta.y;
    placedAny = true;
  }
  const float closed = placedAny ? lastBottom - bottom : 0.0f;
  if (closed <= 0.0f) return;
  if (engine::RectTransform* panel = view.FindRect("Panel")) {
    panel->sizeDelta.y -= closed;
    panel->SetAnchoredPosition({panel->anchoredPosition().x, panel->anchoredPosition().y - closed * 0.5f});
    // What hangs from the panel's middle (its title) stays where it was; what spans it follows its size.
    for (engine::GameObject* c : panel->gameObject().transform().children()) {
      auto* rt = c->GetComponent<engine::RectTransform>();
      if (rt && rt->anchorMin.y == 0.5f && rt->anchorMax.y == 0.5f) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, rt->anchoredPosition().y + closed * 0.5f});
      }
    }
  }
}

}  // namespace HiddenRowGaps
