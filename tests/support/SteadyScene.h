#pragma once
// A busy but steady scene: 200 objects with sprites and a per-frame component, 50 looping tweens and
// 20 looping routines. Shared by the frame benchmark and the steady-frame allocation test.
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"

namespace steady {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += static_cast<float>(time().DeltaTime()) * 90.0f; }
};

struct Blinker : engine::Component {
  int ticks = 0;
  engine::Routine Blink() {
    for (;;) {
      co_await engine::WaitForSeconds(0.1);
      ++ticks;
      co_await engine::NextFrame{};
      if (auto* sr = gameObject().GetComponent<engine::SpriteRenderer>()) sr->visible = !sr->visible;
    }
  }
};

inline void Build(engine::Engine& e) {
  engine::Scene& scene = e.scene();
  for (int i = 0; i < 200; ++i) {
    engine::GameObject& go = scene.CreateGameObject("obj" + std::to_string(i));
    go.transform().localPosition = {static_cast<float>(i % 15), -static_cast<float>(i / 15), 0};
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.sprite = "floor";
    go.AddComponent<Spinner>();
    if (i < 50) {
      e.tweens()
          .Move(go, go.transform().localPosition + engine::Vec3{0.5f, 0.25f, 0}, 0.4)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetEase(engine::Ease::InOutQuad);
    }
    if (i >= 50 && i < 70) {
      auto& b = go.AddComponent<Blinker>();
      b.StartCoroutine(b.Blink());
    }
  }
}

}  // namespace steady
