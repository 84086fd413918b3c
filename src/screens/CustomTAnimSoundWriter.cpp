/*
 * Listens to a player's revealed characters for its whole lifetime and plays the typing sound when
 * enough time has passed since the last one.
 */
#include "screens/CustomTAnimSoundWriter.h"

#include "audio/GameAudioManager.h"
#include "platform/engine/Clock.h"
#include "screens/CustomTextAnimatorPlayer.h"

CustomTAnimSoundWriter::CustomTAnimSoundWriter(CustomTextAnimatorPlayer& player, const engine::Clock& clock)
    : player_(&player), clock_(&clock) {
  token_ = player.OnCharacterVisible.Subscribe([this](std::string_view c) { OnCharacter(c); });
}

// The player must still exist here, so it has to outlive this writer.
CustomTAnimSoundWriter::~CustomTAnimSoundWriter() { player_->OnCharacterVisible.Unsubscribe(token_); }

void CustomTAnimSoundWriter::OnCharacter(std::string_view) {
  const float now = static_cast<float>(clock_->Time());
  // latestTimePlayed starts at -1, so a character at time 0 already counts as 1 second later and
  // sounds.
  if (now - latestTimePlayed <= minSoundDelay) return;
  GameAudioManager::PlayTypewriterSound();
  latestTimePlayed = now;
}
