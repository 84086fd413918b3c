/*
 * Turns rule events and static calls into mixer calls, all through one registered instance per
 * thread. A rule sound arrives by subscription, is dropped unless this is the registered manager
 * of a presented session, and then takes the same static route as a direct call: Play, PlayGroup,
 * the record, the mixer. Volumes are kept linear here and sent to the buses in decibels. Music
 * fades work on the playlist volume, which is separate from the music bus, so a fade leaves the
 * player's setting alone.
 */
#include "audio/GameAudioManager.h"

#include <algorithm>

#include "dungeon/RuleEvents.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace {
// The record is for tests and tools; long soaks keep only the recent part.
constexpr std::size_t kRecordLimit = 4096;

// A damaged save file may hold anything; a volume outside 0..1 (or NaN) is not one.
float ValidVolume(float value) {
  // Written as a negated test because every comparison with NaN is false: NaN and negative values
  // both give 0, while 1.7 goes on to be cut to 1.
  if (!(value > 0)) return 0;
  return std::min(value, 1.0f);
}
}  // namespace

GameAudioManager* GameAudioManager::Instance(engine::Scene* scene) {
  // The scene is searched only while nothing is registered; after that the argument is ignored. A
  // search that finds nothing leaves the pointer null, so the next call searches again.
  if (!instance_ && scene) instance_ = scene->FindObjectOfType<GameAudioManager>();
  return instance_;
}

void GameAudioManager::OnEnable() {
  // The first manager enabled stays registered. A later one still subscribes, but OnRuleSound
  // ignores its events, so a sound is not played twice.
  if (!instance_) instance_ = this;
  ruleSoundToken_ = RuleEvents::Sound.Subscribe([this](RuleSound sound) { OnRuleSound(sound); });
}

void GameAudioManager::OnDisable() {
  // The handler captures this, so the subscription must not outlive the enabled component.
  RuleEvents::Sound.Unsubscribe(ruleSoundToken_);
  if (instance_ == this) instance_ = nullptr;
}

void GameAudioManager::OnRuleSound(RuleSound sound) {
  // Only the registered manager plays, as for the static calls. A session that presents nothing (a
  // search) has nobody to hear the sounds of its thousands of turns.
  if (instance_ != this || !engine().Presented()) return;
  // The static calls below reach this same object, since instance_ equals this here. A value
  // outside the listed cases plays nothing.
  switch (sound) {
    case RuleSound::Footsteps: PlayFootstepsSound(); return;
    case RuleSound::StopFootsteps: StopFootstepsSound(); return;
    case RuleSound::SwitchItem: PlaySwitchItemSound(); return;
    case RuleSound::GetItem: PlayGetItemSound(); return;
    case RuleSound::SwordSlash: PlaySwordSlashSound(); return;
    case RuleSound::ReleaseArrow: PlayReleaseArrowSound(); return;
    case RuleSound::Push: PlayPushSound(); return;
    case RuleSound::Pull: PlayPullSound(); return;
    case RuleSound::Transfer: PlayTransferSound(); return;
    case RuleSound::Goal: PlayGoalSound(); return;
    case RuleSound::Victory: PlayVictorySound(); return;
    case RuleSound::Hurt: PlayHurtSound(); return;
    case RuleSound::Death: PlayDeathSound(); return;
    case RuleSound::Trap: PlayTrapSound(); return;
    case RuleSound::DoorOpen: PlayDoorOpenSound(); return;
    case RuleSound::Undo: PlayUndoSound(); return;
  }
}

void GameAudioManager::OnDestroy() {
  // Instance can set the pointer without OnEnable, so it is cleared here as well; otherwise it
  // could outlive the object.
  if (instance_ == this) instance_ = nullptr;
}

engine::AudioMixer& GameAudioManager::audioMixer() const { return engine().audio(); }

// ---- Volumes

void GameAudioManager::SetMasterVolume(float value) {
  // Clamped before it is stored, so the getter, the bus and a later save agree: 1.4 is kept as 1.
  masterVolume = ValidVolume(value);
  audioMixer().SetBusVolumeDb(engine::kMasterBus, engine::LinearToDecibels(masterVolume));
}

void GameAudioManager::SetMusicVolume(float value) {
  musicVolume = ValidVolume(value);
  audioMixer().SetBusVolumeDb(engine::kMusicBus, engine::LinearToDecibels(musicVolume));
}

void GameAudioManager::SetSFXVolume(float value) {
  sfxVolume = ValidVolume(value);
  audioMixer().SetBusVolumeDb(engine::kSfxBus, engine::LinearToDecibels(sfxVolume));
}

void GameAudioManager::LoadAllVolumes() {
  // Loading goes through the setters, so saved values are clamped and reach the buses at once.
  SetMasterVolume(SaveDataManager::LoadMasterVolume());
  SetMusicVolume(SaveDataManager::LoadMusicVolume());
  SetSFXVolume(SaveDataManager::LoadSFXVolume());
}

void GameAudioManager::SaveAllVolumes() {
  SaveDataManager::SaveMasterVolume(masterVolume);
  SaveDataManager::SaveMusicVolume(musicVolume);
  SaveDataManager::SaveSFXVolume(sfxVolume);
  // Comes last so that the file includes the three values just handed over.
  SaveDataManager::StoreCachedDataToFile();
}

// ---- Music

void GameAudioManager::PlayBGM(MusicName musicName, bool willFadeVolume, float fadeDuration) {
  engine::AudioMixer& mixer = audioMixer();
  // Without a fade the playlist volume stays as it was, so a clip started after SetBGMVolumeToZero
  // is silent until something raises it.
  if (willFadeVolume) FadeInBGMVolume(fadeDuration);
  mixer.PlayMusic(MusicClipName(musicName));
}

void GameAudioManager::FadeInBGMVolume(float duration) { audioMixer().FadeMusicVolume(1.0f, duration); }

void GameAudioManager::FadeOutBGMVolume(float duration) {
  engine::AudioMixer& mixer = audioMixer();
  if (duration > 0) {
    mixer.StopMusic(duration);
  } else {
    // A fade of no length still ends silent; the mixer's instant stop would leave the volume.
    mixer.SetMusicVolume(0);
    mixer.StopMusic(0);
  }
}

void GameAudioManager::SetBGMVolumeToZero() { audioMixer().SetMusicVolume(0); }

bool GameAudioManager::IsPlayingBGM(MusicName musicName) const {
  const engine::AudioMixer& mixer = audioMixer();
  return mixer.IsMusicPlaying() && mixer.CurrentMusic() == MusicClipName(musicName);
}

float GameAudioManager::BGMVolume() const { return audioMixer().MusicVolume(); }

void GameAudioManager::PlayLevelBGM(LevelType type) { PlayBGM(MusicForLevel(type), true, kLevelMusicFadeIn); }

void GameAudioManager::PlayLevelMapBGM(MusicName musicName) {
  // Leaves the volume alone too: a song already playing at a lowered volume is not faded back up
  // here.
  if (IsPlayingBGM(musicName)) return;
  // At a playlist volume of exactly 1 the new song starts at full volume; at 0, after a fade-out,
  // it rises over kLevelMapMusicFadeIn, one second.
  PlayBGM(musicName, BGMVolume() != 1.0f, kLevelMapMusicFadeIn);
}

// ---- Sound effects

void GameAudioManager::Play(const char* group) {
  if (instance_) instance_->PlayGroup(group);
}

void GameAudioManager::StopFootstepsSound() {
  if (!instance_) return;
  // Recorded even when no footsteps are playing, so the record shows each stop request that
  // reached a manager.
  instance_->Remember("-Footsteps");
  instance_->footstepsPlaying = false;
  instance_->audioMixer().StopSound("Footsteps", kFootstepsFadeOut);
}

void GameAudioManager::Remember(const char* entry) {
  // With 4096 entries the oldest 2048 go at once, and the new one makes 2049. Dropping half spares
  // moving the whole vector on each later call.
  if (playedSounds.size() >= kRecordLimit) playedSounds.erase(playedSounds.begin(), playedSounds.begin() + kRecordLimit / 2);
  playedSounds.emplace_back(entry);
}

void GameAudioManager::PlayGroup(const char* group) {
  Remember(group);
  // Compares through the std::string just recorded, because group is a plain pointer and == on it
  // would compare addresses. Remember must therefore run first.
  if (playedSounds.back() == "Footsteps") footstepsPlaying = true;
  audioMixer().PlaySound(group, 1.0f, 1.0f);
}

int GameAudioManager::CountOf(const std::string& group) const {
  // Counts only what the record still holds, so the result can fall after a trim.
  return static_cast<int>(std::count(playedSounds.begin(), playedSounds.end(), group));
}
