#pragma once
// A mixer for a world nobody hears (a solver's search): every call does nothing and keeps nothing, so
// the sounds of millions of actions cost no more than the calls. Nothing plays, no music is current and
// every bus reads 0 dB.
#include <string>
#include <string_view>

#include "platform/engine/AudioMixer.h"

namespace engine {

class SilentAudioMixer : public AudioMixer {
 public:
  void PlaySound(std::string_view, float, float) override {}
  void StopSound(std::string_view, float) override {}
  void StopAllSounds(float) override {}
  bool IsSoundPlaying(std::string_view) const override { return false; }

  void PlayMusic(std::string_view, float) override {}
  void CrossFadeMusic(std::string_view, float) override {}
  void StopMusic(float) override {}
  void FadeMusicVolume(float, float) override {}
  void SetMusicVolume(float) override {}
  float MusicVolume() const override { return 1.0f; }
  const std::string& CurrentMusic() const override { return none_; }
  bool IsMusicPlaying() const override { return false; }

  void SetBusVolumeDb(std::string_view, float) override {}
  float GetBusVolumeDb(std::string_view) const override { return 0.0f; }

  void Advance(double) override {}

 private:
  const std::string none_;
};

}  // namespace engine
