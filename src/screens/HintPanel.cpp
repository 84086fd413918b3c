/*
 * Fades a hint panel with two reusable tweens that are found by id, and fits its box to the canvas
 * shape. MakeTweens has to come before Show and Hide, which only pause and restart what it
 * registered. The tweens keep a raw pointer to the group, so the group must outlive them.
 */
#include "screens/HintPanel.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"

namespace HintPanel {

void MakeTweens(engine::Engine& engine, engine::CanvasGroup& panel, const char* showId, const char* hideId, double seconds) {
  engine::TweenManager& tweens = engine.tweens();
  // The show id stands for the pair: when it is registered, nothing is made and the current alpha
  // is left alone.
  if (tweens.IsTweening(engine::TweenKey(showId))) return;
  panel.alpha = 0.0f;
  // Both run from wherever the panel stands when they restart.
  engine::CanvasGroup* group = &panel;
  // Auto-kill is off because a finished fade must remain for the next Restart.
  tweens.ToFloat([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, seconds)
      .SetEase(engine::Ease::OutSine).SetAutoKill(false).SetId(engine::TweenKey(showId)).Pause();
  tweens.ToFloat([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, seconds)
      .SetEase(engine::Ease::OutSine).SetAutoKill(false).SetId(engine::TweenKey(hideId)).Pause();
}

void Show(engine::Engine& engine, const char* showId, const char* hideId) {
  engine::TweenManager& tweens = engine.tweens();
  // Paused first, or both fades would write the same alpha with opposite goals.
  if (tweens.IsTweening(engine::TweenKey(hideId), true)) tweens.Pause(engine::TweenKey(hideId));
  tweens.Restart(engine::TweenKey(showId));
}

void Hide(engine::Engine& engine, const char* showId, const char* hideId) {
  engine::TweenManager& tweens = engine.tweens();
  if (tweens.IsTweening(engine::TweenKey(showId), true)) tweens.Pause(engine::TweenKey(showId));
  tweens.Restart(engine::TweenKey(hideId));
}

void SizeTexts(engine::GameObject& go, engine::Vec2 size) {
  if (go.GetComponent<engine::Text>()) {
    if (auto* rt = go.GetComponent<engine::RectTransform>()) rt->sizeDelta = size;
  }
  for (engine::GameObject* child : go.transform().children()) SizeTexts(*child, size);
}

// At 320 by 180 the limit is 180 * 1.4 = 252, so the canvas counts as wide; at 180 by 320 it is
// 448, so it does not.
bool BesideTheRoom(engine::Vec2 canvas) { return canvas.x >= canvas.y * 1.4f; }

void Place(engine::Engine& engine, engine::GameObject& panel) {
  auto* rt = panel.GetComponent<engine::RectTransform>();
  if (!rt) return;
  if (BesideTheRoom(engine.ui().ReferenceResolution())) {
    rt->SetAnchors({0.0f, 0.5f});
    // Anchor and pivot share the same edge point, so the position below is simply the gap from
    // that edge.
    rt->pivot = {0.0f, 0.5f};
    rt->SetAnchoredPosition({4, 0});
    rt->sizeDelta = {112, 100};
    SizeTexts(panel, {104, 94});
  } else {
    rt->SetAnchors({0.5f, 0.0f});
    rt->pivot = {0.5f, 0.0f};
    rt->SetAnchoredPosition({0, kTallTop});
    rt->sizeDelta = {232, kTallHeight};
    // Texts get a slightly smaller box than the panel: 220 by 52 inside 232 by 58.
    SizeTexts(panel, {220, kTallHeight - 6});
  }
}

void SwitchLayout(const std::vector<engine::CanvasGroup*>& keyboard, const std::vector<engine::CanvasGroup*>& pad, bool toGamepad) {
  for (engine::CanvasGroup* g : keyboard) {
    // Only alpha changes, so both wordings stay active and null entries are skipped.
    if (g) g->alpha = toGamepad ? 0.0f : 1.0f;
  }
  for (engine::CanvasGroup* g : pad) {
    if (g) g->alpha = toGamepad ? 1.0f : 0.0f;
  }
}

}  // namespace HintPanel
