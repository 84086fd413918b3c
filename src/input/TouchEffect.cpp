/*
 * Plays one animator clip and, when it has run through, returns the object to its pool, or just
 * deactivates it if it has none. Update works only while isPlaying is set, so a paused effect is
 * not released.
 */
#include "input/TouchEffect.h"

#include "input/TouchEffectPool.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

engine::Animator* TouchEffect::animator() const { return gameObject().GetComponent<engine::Animator>(); }

void TouchEffect::PlayEffect() {
  isPlaying = true;
  if (engine::Animator* a = animator()) {
    // A speed of 0 left by PauseEffect would freeze the new clip.
    a->speed = 1.0f;
    a->Play(clip, 0.0f);
  }
}

void TouchEffect::PauseEffect() {
  isPlaying = false;
  if (engine::Animator* a = animator()) a->speed = 0.0f;
}

void TouchEffect::ResumeEffect() {
  isPlaying = true;
  if (engine::Animator* a = animator()) a->speed = 1.0f;
}

void TouchEffect::Update() {
  if (!isPlaying) return;
  const engine::Animator* a = animator();
  // A clip that does not loop rests at 1 when done.
  if (a && a->NormalizedTime() < 1.0f) return;
  isPlaying = false;
  if (objectPool) {
    objectPool->Release(*this);
  } else {
    gameObject().SetActive(false);
  }
}
