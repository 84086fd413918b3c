#pragma once
// The mixer without a device: keeps voices, the playlist and the buses as plain state and
// records every call. A one-shot voice lasts oneShotSeconds; a looping voice lasts until stopped.
//
// Recorded calls (ServiceCall fields):
//   "PlaySound"       name = group, value = volume, value2 = pitch
//   "StopSound"       name = group, value = fade-out seconds
//   "StopAllSounds"   value = fade-out seconds
//   "PlayMusic"       name = clip,  value = fade-in seconds
//   "CrossFadeMusic"  name = clip,  value = seconds
//   "StopMusic"       value = fade-out seconds
//   "FadeMusicVolume" value = target, value2 = seconds
//   "SetMusicVolume"  value = volume
//   "SetBusVolumeDb"  name = bus,   value = decibels as clamped
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioMixer.h"
#include "platform/engine/ServiceCall.h"

namespace engine {

struct HeadlessSoundGroup {
  bool loop = false;
  double oneShotSeconds = 0.5;
};

class HeadlessAudioMixer : public AudioMixer {
 public:
  // With knowsEveryName, any group or clip name plays (an undefined group as a one-shot);
  // otherwise only names defined below do.
  explicit HeadlessAudioMixer(bool knowsEveryName = true) : knowsEveryName_(knowsEveryName) {}

  void DefineSoundGroup(std::string_view group, HeadlessSoundGroup settings);
  void DefineMusicClip(std::string_view clip);

  void PlaySound(std::string_view group, float volume = 1.0f, float pitch = 1.0f) override;
  void StopSound(std::string_view group, float fadeOutSeconds = 0) override;
  void StopAllSounds(float fadeOutSeconds = 0) override;
  bool IsSoundPlaying(std::string_view group) const override;

  void PlayMusic(std::string_view clip, float fadeInSeconds = 0) override;
  void CrossFadeMusic(std::string_view clip, float seconds) override;
  void StopMusic(float fadeOutSeconds = 0) override;
  void FadeMusicVolume(float target, float seconds) override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return musicVolume_; }
  const std::string& CurrentMusic() const override { return currentMusic_; }
  bool IsMusicPlaying() const override { return !currentMusic_.empty(); }

  void SetBusVolumeDb(std::string_view bus, float db) override;
  float GetBusVolumeDb(std::string_view bus) const override;

  void Advance(double realSeconds) override;

  // Inspection for tests.
  int VoiceCount(std::string_view group) const;
  // The group's loudest voice, fades included; 0 when silent.
  float VoiceVolume(std::string_view group) const;
  bool IsMusicFading() const { return fade_.active; }
  // The clip fading out during a cross-fade; empty otherwise.
  const std::string& OutgoingMusic() const { return outgoingMusic_; }
  // How many times a clip was (re)started.
  int MusicStarts() const { return musicStarts_; }
  const CallLog& Calls() const { return calls_; }
  CallLog& Calls() { return calls_; }

 private:
  struct Group {
    std::string name;
    HeadlessSoundGroup settings;
  };
  struct Voice {
    int group;
    float volume;
    float pitch;
    double age = 0;
    double fadeTotal = 0;
    double fadeLeft = 0;  // > 0 while fading out
  };
  struct MusicFade {
    bool active = false;
    float from = 0;
    float to = 0;
    double total = 0;
    double elapsed = 0;
    bool stopAtEnd = false;
  };

  int FindGroup(std::string_view name) const;
  bool KnowsClip(std::string_view clip) const;
  void FadeVoice(Voice& v, float seconds);
  void StartMusicFade(float target, float seconds, bool stopAtEnd);
  void StopMusicNow();

  bool knowsEveryName_;
  std::vector<Group> groups_;
  std::vector<std::string> clips_;
  std::vector<Voice> voices_;
  std::string currentMusic_;
  std::string outgoingMusic_;
  double crossFadeTotal_ = 0;
  double crossFadeElapsed_ = 0;
  float musicVolume_ = 1;
  MusicFade fade_;
  int musicStarts_ = 0;
  std::map<std::string, float, std::less<>> busDb_;
  CallLog calls_;
};

}  // namespace engine
