/*
 * Starts the fire loop after a random delay of up to a second, so portals do not burn in step, and
 * plays the arrival effect when a transfer asks for it.
 */
#include "dungeon/Portal.h"

#include "dungeon/AnimUtil.h"
#include "dungeon/ParticleEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void Portal::Start() {
  // References that are already set are kept.
  if (!PortalAnimator) PortalAnimator = gameObject().GetComponentInChildren<engine::Animator>();
  if (!portalExitParticle) portalExitParticle = gameObject().GetComponentInChildren<ParticleEffect>(true);
  StartCoroutine(StartRoutine());
}

engine::Routine Portal::StartRoutine() {
  co_await engine::WaitForSeconds(random().Range(0.0f, 1.0f));
  AnimUtil::Play(PortalAnimator, "Fire");
}

void Portal::PlayExitParticle() {
  if (portalExitParticle) portalExitParticle->Play();
}
