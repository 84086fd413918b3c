#pragma once
// How the dungeon's particle effects look: the rules only play and stop them.
#include "dungeon/ParticleEffect.h"

namespace ParticleLooks {

// Dust kicked up behind the hero while it slides or dashes, until the rules stop it.
inline void HeroDust(ParticleEffect& e) {
  engine::ParticleSettings& s = e.settings;
  s.burstCount = 3;
  s.rate = 24.0f;
  s.loop = true;
  s.lifetime = 0.35f;
  s.speedMin = 0.3f;
  s.speedMax = 0.8f;
  s.direction = 90.0f;
  s.spread = 160.0f;
  s.startColor = {0.60f, 0.58f, 0.66f, 0.9f};
  s.endColor = {0.45f, 0.44f, 0.50f, 0.0f};
  s.size = 2.0f;
  s.offset = {0.0f, -0.4f};
}

// Sparks rising from the stairs as the hero leaves.
inline void PortalExit(ParticleEffect& e) {
  engine::ParticleSettings& s = e.settings;
  s.burstCount = 18;
  s.rate = 20.0f;
  s.duration = 0.6f;
  s.lifetime = 0.7f;
  s.speedMin = 0.8f;
  s.speedMax = 2.0f;
  s.direction = 90.0f;
  s.spread = 70.0f;
  s.gravity = -0.5f;
  s.startColor = {0.96f, 0.82f, 0.31f, 1.0f};
  s.endColor = {0.91f, 0.47f, 0.19f, 0.0f};
  s.size = 2.0f;
}

// A monster's end: a red burst that falls.
inline void MonsterDie(ParticleEffect& e) {
  engine::ParticleSettings& s = e.settings;
  s.burstCount = 20;
  s.lifetime = 0.6f;
  s.speedMin = 1.5f;
  s.speedMax = 3.5f;
  s.spread = 360.0f;
  s.gravity = 6.0f;
  s.startColor = {0.78f, 0.24f, 0.24f, 1.0f};
  s.endColor = {0.45f, 0.10f, 0.12f, 0.0f};
  s.size = 3.0f;
}

// Stone dust as a door opens.
inline void DoorDust(ParticleEffect& e) {
  engine::ParticleSettings& s = e.settings;
  s.burstCount = 14;
  s.lifetime = 0.8f;
  s.speedMin = 0.4f;
  s.speedMax = 1.2f;
  s.direction = 90.0f;
  s.spread = 200.0f;
  s.gravity = 0.8f;
  s.startColor = {0.72f, 0.70f, 0.76f, 0.9f};
  s.endColor = {0.50f, 0.48f, 0.55f, 0.0f};
  s.size = 2.0f;
}

}  // namespace ParticleLooks
