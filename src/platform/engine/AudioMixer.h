#pragma once
// The audio mixer service: sound groups played by name, one music playlist with fades,
// and volume buses in decibels. Fades run on real time, driven by Advance.
#include <string>
#include <string_view>

namespace engine {

inline constexpr float kMinBusDb = -80.0f;  // silence
inline constexpr float kMaxBusDb = 20.0f;
inline constexpr std::string_view kMasterBus = "Master";
inline constexpr std::string_view kMusicBus = "Music";
inline constexpr std::string_view kSfxBus = "SFX";

// A linear slider value in (0, 1] to bus decibels: 40 × log10(v). Zero, negatives and NaN give minDb.
float LinearToDecibels(float linear, float minDb = kMinBusDb);
// Decibels to an amplitude factor, 10^(dB / 20); minDb and below give 0.
float DecibelsToGain(float db, float minDb = kMinBusDb);

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;

  // Sound groups. The mixer picks the group's variation; unknown groups play nothing.
  // A looping group (footsteps) keeps one voice until stopped; playing it again while it plays
  // only updates its volume and pitch.
  virtual void PlaySound(std::string_view group, float volume = 1.0f, float pitch = 1.0f) = 0;
  // Fades the group's voices out over fadeOutSeconds (0: at once).
  virtual void StopSound(std::string_view group, float fadeOutSeconds = 0) = 0;
  virtual void StopAllSounds(float fadeOutSeconds = 0) = 0;
  virtual bool IsSoundPlaying(std::string_view group) const = 0;

  // Music. The playlist has its own volume in [0, 1], separate from the "Music" bus.
  // PlayMusic starts the clip; with fadeInSeconds > 0 the playlist volume fades from where it
  // is to 1, otherwise it is left as it is. A pending stop is cancelled.
  virtual void PlayMusic(std::string_view clip, float fadeInSeconds = 0) = 0;
  // Switches to the clip while the old one fades out and the new one fades in.
  virtual void CrossFadeMusic(std::string_view clip, float seconds) = 0;
  // Fades the playlist volume to 0 over fadeOutSeconds, then stops; 0 stops at once and leaves the volume.
  virtual void StopMusic(float fadeOutSeconds = 0) = 0;
  virtual void FadeMusicVolume(float target, float seconds) = 0;
  // Sets the playlist volume at once, cancelling any fade (and the stop that would end it).
  virtual void SetMusicVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  // The clip playing (the incoming one during a cross-fade); empty when stopped.
  virtual const std::string& CurrentMusic() const = 0;
  virtual bool IsMusicPlaying() const = 0;

  // Buses: any name; "Master" scales everything, sound groups route to "SFX" and music to "Music"
  // unless set up otherwise. Values are clamped to [kMinBusDb, kMaxBusDb]; an unset bus reads 0 dB.
  virtual void SetBusVolumeDb(std::string_view bus, float db) = 0;
  virtual float GetBusVolumeDb(std::string_view bus) const = 0;
  void SetBusVolumeLinear(std::string_view bus, float linear) { SetBusVolumeDb(bus, LinearToDecibels(linear)); }

  // Moves fades and voices on by realSeconds. Called once per frame; never allocates.
  virtual void Advance(double realSeconds) = 0;
};

}  // namespace engine
