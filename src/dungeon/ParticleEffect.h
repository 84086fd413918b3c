#pragma once
// A particle effect of the dungeon; the rules only start and stop it, and count the starts.
#include "platform/engine/ParticleSystem.h"

class ParticleEffect : public engine::ParticleSystem {
 public:
  void Play() override {
    engine::ParticleSystem::Play();
    playing = true;
    ++playCount;
  }
  void Stop() override {
    engine::ParticleSystem::Stop();
    playing = false;
  }
  // The rules' view: started and not stopped since (particles may still be flying after a stop).
  bool IsPlaying() const override { return playing; }

  bool playing = false;
  int playCount = 0;
};
