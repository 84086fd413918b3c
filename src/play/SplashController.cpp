/*
 * Hides both logos, then queues one timed sequence that fades them in and out and drives the scene
 * controller: loading starts at 0.6 s, well before activation is allowed.
 */
#include "play/SplashController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenSequence.h"
#include "play/SceneController.h"

void SplashController::Awake() {
  studioTextLogo.a = 0.0f;
  publisherImageLogo = {1, 1, 1, 0};
}

void SplashController::Start() {
  engine::TweenManager& tweens = engine().tweens();
  auto play = [this](const char* id) { return [this, id] { engine().tweens().Restart(id); }; };
  // Looked up when a step runs rather than here, so a SceneController that registers itself after
  // this Start is still found. The steps skip their call when there is none.
  auto controller = [this] { return sceneController ? sceneController : SceneController::Instance(); };
  tweens.CreateSequence()
      .AppendInterval(0.1)
      .AppendCallback(play("Kestrova_FadeIn"))
      .AppendInterval(0.5)
      .AppendCallback([controller] {
        if (SceneController* c = controller()) c->StartLoadScene();
      })
      .AppendInterval(1.0)
      .AppendCallback(play("Kestrova_FadeOut"))
      .AppendInterval(0.6)
      .AppendCallback(play("Quillstone_FadeIn"))
      .AppendInterval(1.5)
      .AppendCallback(play("Quillstone_FadeOut"))
      .AppendInterval(0.5)
      .AppendCallback([controller] {
        if (SceneController* c = controller()) c->AllowSceneActivation();
      })
      .SetTarget(&gameObject());
}
