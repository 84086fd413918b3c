#pragma once
// The game's single door to the audio mixer: plays every sound effect by the name of its sound group.
// The Play...Sound operations are static so that any object can call them; without a registered
// instance (a bare test scene) they do nothing.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class GameAudioManager : public engine::Component {
 public:
  static GameAudioManager* Instance() { return instance_; }

  static void PlayClickSound() { Play("Click"); }
  static void PlayUISelectSound() { Play("UISelect"); }
  static void PlayFootstepsSound() { Play("Footsteps"); }
  // The group's playing voices fade out over 0.1 s.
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
  static void PlayHintMessageSound() { Play("HintMessage"); }

  // Sound groups played recently (the last few thousand), oldest first; "-Footsteps" for a stop.
  std::vector<std::string> playedSounds;
  // How often a group was played.
  int CountOf(const std::string& group) const;
  bool footstepsPlaying = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void Play(const char* group);
  void PlayGroup(const char* group);
  void Remember(const char* entry);

  static inline GameAudioManager* instance_ = nullptr;
};
