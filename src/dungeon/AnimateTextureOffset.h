#pragma once
// Scrolls the sprite's texture offset; a leftward scroll wraps at -1.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class SpriteRenderer;
}

class AnimateTextureOffset : public engine::Component {
 public:
  engine::Vec2 offsetPerSecond{};
  // The sprite whose material parameter "_OffsetX" is driven.
  engine::SpriteRenderer* myMaterial = nullptr;
  float newOffsetX = 0.0f;

  // The wrap rule, kept pure for tests.
  static float NextOffset(float current, float speedX, float dt);

 protected:
  void Start() override;
  void Update() override;
};
