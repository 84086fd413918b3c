#include "audio/GameAudioManager.h"

#include <algorithm>

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"

namespace {
// The record is for tests and tools; long soaks keep only the recent part.
constexpr std::size_t kRecordLimit = 4096;
}  // namespace

void GameAudioManager::OnEnable() {
  if (!instance_) instance_ = this;
}

void GameAudioManager::OnDisable() {
  if (instance_ == this) instance_ = nullptr;
}

void GameAudioManager::Play(const char* group) {
  if (instance_) instance_->PlayGroup(group);
}

void GameAudioManager::StopFootstepsSound() {
  if (!instance_) return;
  instance_->Remember("-Footsteps");
  instance_->footstepsPlaying = false;
  instance_->engine().audio().StopSound("Footsteps", 0.1f);
}

void GameAudioManager::Remember(const char* entry) {
  if (playedSounds.size() >= kRecordLimit) playedSounds.erase(playedSounds.begin(), playedSounds.begin() + kRecordLimit / 2);
  playedSounds.emplace_back(entry);
}

void GameAudioManager::PlayGroup(const char* group) {
  Remember(group);
  if (playedSounds.back() == "Footsteps") footstepsPlaying = true;
  engine().audio().PlaySound(group);
}

int GameAudioManager::CountOf(const std::string& group) const {
  return static_cast<int>(std::count(playedSounds.begin(), playedSounds.end(), group));
}
