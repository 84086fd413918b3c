#pragma once
// The splash scene's sequence: the studio's logo, then the publisher's, while the main scene loads;
// the main scene is let through at 4.2 s (or when it has loaded, if later).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class SceneController;

class SplashController : public engine::Component {
 public:
  engine::Color studioTextLogo{1, 1, 1, 1};
  engine::Color publisherImageLogo{1, 1, 1, 1};
  // The loader; the registered SceneController when null.
  SceneController* sceneController = nullptr;

 protected:
  void Awake() override;
  void Start() override;
};
