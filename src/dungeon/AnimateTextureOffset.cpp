/*
 * Advances a horizontal offset by speed times frame time and copies it to the sprite.
 */
#include "dungeon/AnimateTextureOffset.h"

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

float AnimateTextureOffset::NextOffset(float current, float speedX, float dt) {
  const float next = current + speedX * dt;
  // Restarts at 0 and drops the overshoot: from -0.98 at speed -0.5, a step of 0.1 reaches -1.03
  // and gives 0.
  return next <= -1.0f ? 0.0f : next;
}

void AnimateTextureOffset::Start() {
  // A sprite assigned beforehand is kept.
  if (!myMaterial) myMaterial = gameObject().GetComponent<engine::SpriteRenderer>();
}

void AnimateTextureOffset::Update() {
  newOffsetX = NextOffset(newOffsetX, offsetPerSecond.x, static_cast<float>(time().DeltaTime()));
  if (myMaterial) myMaterial->materialOffsetX = newOffsetX;
}
