#pragma once
// The game's single door to the audio mixer: the three volume buses from the player's settings, the
// background music with its fades, and every sound effect by the name of its sound group.
//
// The Play...Sound operations are static so that any object can call them; without a registered
// instance (a bare test scene) they do nothing. Each plays its group once at full volume and normal
// pitch and lets the mixer pick the variation; only footsteps are stopped again.
#include <string>
#include <vector>

#include "audio/MusicName.h"
#include "core/LevelTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

enum class RuleSound;
namespace engine {
class AudioMixer;
}

class GameAudioManager : public engine::Component {
 public:
  // Music fades of the places the music changes.
  static constexpr float kLevelMusicFadeIn = 0.5f;
  static constexpr float kLevelMapMusicFadeIn = 1.0f;
  static constexpr float kLeaveMusicFadeOut = 1.0f;
  static constexpr float kFootstepsFadeOut = 0.1f;

  // Volumes of a new game (linear, 0 to 1).
  static constexpr float kDefaultMasterVolume = 1.0f;
  static constexpr float kDefaultMusicVolume = 0.307f;
  static constexpr float kDefaultSFXVolume = 0.406f;

  // The registered instance; otherwise the one found in scene, which is then kept.
  static GameAudioManager* Instance(engine::Scene* scene = nullptr);

  // ---- Volumes: stored linear (clamped to 0..1), applied to the bus as 40 × log10(value) dB;
  // 0 silences the bus.
  float GetMasterVolume() const { return masterVolume; }
  void SetMasterVolume(float value);
  float GetMusicVolume() const { return musicVolume; }
  void SetMusicVolume(float value);
  float GetSFXVolume() const { return sfxVolume; }
  void SetSFXVolume(float value);
  // Sets all three from the save data (start-up, and after the progress is wiped).
  void LoadAllVolumes();
  // Saves the three linear values and writes the save file (an options screen is left).
  void SaveAllVolumes();

  // ---- Music: the mixer's single playlist.
  // With willFadeVolume the playlist volume first starts fading to 1 over fadeDuration; then the clip
  // named after musicName starts.
  void PlayBGM(MusicName musicName, bool willFadeVolume, float fadeDuration);
  void FadeInBGMVolume(float duration);
  // Fades the playlist volume to 0, then stops the playlist.
  void FadeOutBGMVolume(float duration);
  void SetBGMVolumeToZero();
  bool IsPlayingBGM(MusicName musicName) const;
  float BGMVolume() const;
  // A level's song as the level opens, with its fade-in.
  void PlayLevelBGM(LevelType type);
  // The level map's song: started only if it is not already the one playing, and faded in only if
  // the playlist is not already at full volume, so checks within one band change nothing.
  void PlayLevelMapBGM(MusicName musicName);

  // ---- Sound effects.
  static void PlayClickSound() { Play("Click"); }
  static void PlayUISelectSound() { Play("UISelect"); }
  // A looping group: one voice for a whole walk or dash, however many cells.
  static void PlayFootstepsSound() { Play("Footsteps"); }
  // The group's playing voices fade out over kFootstepsFadeOut.
  static void StopFootstepsSound();
  static void PlaySwitchItemSound() { Play("SwitchItem"); }
  static void PlayGetItemSound() { Play("GetItem"); }
  static void PlaySwordSlashSound() { Play("SwordSlash"); }
  static void PlayReleaseArrowSound() { Play("ReleaseArrow"); }
  static void PlayPushSound() { Play("Push"); }
  static void PlayPullSound() { Play("Pull"); }
  static void PlayTransferSound() { Play("Transfer"); }
  static void PlayGoalSound() { Play("Goal"); }
  static void PlayVictorySound() { Play("Victory"); }
  static void PlayHurtSound() { Play("Hurt"); }
  static void PlayDeathSound() { Play("Death"); }
  static void PlayTrapSound() { Play("Trap"); }
  static void PlayDoorOpenSound() { Play("DoorOpen"); }
  static void PlayUndoSound() { Play("Undo"); }
  static void PlayLevelInFirstSound() { Play("LevelInFirst"); }
  static void PlayLevelInSound() { Play("LevelIn"); }
  static void PlayLevelOutSound() { Play("LevelOut"); }
  static void PlaySceneTransitionSound() { Play("SceneTransition"); }
  static void PlayLevelClearSound() { Play("LevelClear"); }
  static void PlayGetClearFlagSound() { Play("GetClearFlag"); }
  static void PlayGetCrownFlagSound() { Play("GetCrownFlag"); }
  static void PlayLevelUnlockSound() { Play("LevelUnlock"); }
  static void PlayZoneUnlockSound() { Play("ZoneUnlock"); }
  static void PlayDiscoverSecretSound() { Play("DiscoverSecret"); }
  static void PlayHintMessageSound() { Play("HintMessage"); }
  static void PlayTypewriterSound() { Play("Typewriter"); }

  // Sound groups played recently (the last few thousand), oldest first; "-Footsteps" for a stop.
  std::vector<std::string> playedSounds;
  // How often a group was played.
  int CountOf(const std::string& group) const;
  bool footstepsPlaying = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void Play(const char* group);
  void OnRuleSound(RuleSound sound);
  engine::EventToken ruleSoundToken_ = 0;
  void PlayGroup(const char* group);
  void Remember(const char* entry);
  engine::AudioMixer& audioMixer() const;

  float masterVolume = kDefaultMasterVolume;
  float musicVolume = kDefaultMusicVolume;
  float sfxVolume = kDefaultSFXVolume;

  static inline thread_local GameAudioManager* instance_ = nullptr;
};
