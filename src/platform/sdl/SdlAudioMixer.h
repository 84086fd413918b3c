#pragma once
// The audio mixer on a sound device through SDL2_mixer. The headless mixer it extends keeps the state
// (voices, fades, the playlist, the buses) so both behave alike; this class mirrors that state onto
// SDL_mixer channels after every call and every frame. Sounds are synthesized when it opens, music clips
// when they are first played. Pitch requests are not applied; the variations give the variety.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/sdl/OutputStage.h"
#include "platform/sdl/Synth.h"

namespace sdl {

// SDL_mixer's channel volume (0..128) for a voice at `volume` on a bus, both buses in decibels.
int MixerVolume(float volume, float busDb, float masterDb);

class SdlAudioMixer : public engine::HeadlessAudioMixer {
 public:
  // Opens the sound device and synthesizes the sounds of audioDir/sounds.synth and the clips of
  // audioDir/music.notes. Without a usable device (none, or SDL's dummy driver) it returns the headless
  // mixer instead, silently; problems with the files go to messages.
  static std::unique_ptr<engine::AudioMixer> Create(const std::string& audioDir, std::vector<std::string>& messages);
  ~SdlAudioMixer() override;

  void PlaySound(std::string_view group, float volume = 1.0f, float pitch = 1.0f) override;
  void StopSound(std::string_view group, float fadeOutSeconds = 0) override;
  void StopAllSounds(float fadeOutSeconds = 0) override;
  void PlayMusic(std::string_view clip, float fadeInSeconds = 0) override;
  void CrossFadeMusic(std::string_view clip, float seconds) override;
  void StopMusic(float fadeOutSeconds = 0) override;
  void FadeMusicVolume(float target, float seconds) override;
  void SetMusicVolume(float volume) override;
  void SetBusVolumeDb(std::string_view bus, float db) override;
  void Advance(double realSeconds) override;

 private:
  static constexpr int kChannels = 24;
  static constexpr int kMusicChannels = 2;  // 0 and 1: the playlist, two for cross-fades

  struct Group {
    std::string name;
    bool loop = false;
    std::vector<Mix_Chunk*> variations;
    int last = -1;
  };
  struct Clip {
    MusicDef def;
    Mix_Chunk* chunk = nullptr;
  };

  SdlAudioMixer();
  void LoadSounds(const std::string& path, std::vector<std::string>& messages);
  void LoadMusic(const std::string& path, std::vector<std::string>& messages);
  void StartVoice(std::string_view group);
  void StartClip(int slot, const std::string& clip);
  void HaltSlot(int slot);
  void Sync();
  // SDL_mixer's post-mix hook, on the audio thread: the output stage over the finished mix.
  static void PostMix(void* self, Uint8* stream, int bytes);

  std::vector<Group> groups_;
  std::vector<Clip> clips_;
  std::array<int, kChannels> channelGroup_{};  // index into groups_, -1 when free
  std::array<std::string, kMusicChannels> slotClip_;
  int incoming_ = 0;  // the slot of the current clip; the other holds the outgoing one in a cross-fade
  int seenStarts_ = 0;
  double crossTotal_ = 0;
  double crossElapsed_ = 0;
  std::uint32_t pick_ = 0x2545F491u;  // chooses variations
  int sampleRate_ = 0;
  std::unique_ptr<OutputStage> output_;  // touched only by the audio thread once the hook is set
};

}  // namespace sdl
