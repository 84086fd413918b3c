#pragma once
// A particle effect the front end draws; the rules only start and stop it.
#include "platform/engine/Component.h"

class ParticleEffect : public engine::Component {
 public:
  void Play() {
    playing = true;
    ++playCount;
  }
  void Stop() { playing = false; }
  bool IsPlaying() const { return playing; }

  bool playing = false;
  int playCount = 0;
};
