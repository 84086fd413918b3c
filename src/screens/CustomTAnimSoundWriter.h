#pragma once
// The typing sound: one "Typewriter" sound per character that becomes visible, but never two within
// minSoundDelay seconds of game time, so fast typing ticks instead of buzzing.
#include <string_view>

#include "platform/engine/Event.h"

class CustomTextAnimatorPlayer;
namespace engine {
class Clock;
}

class CustomTAnimSoundWriter {
 public:
  float minSoundDelay = 0.07f;
  float latestTimePlayed = -1.0f;

  CustomTAnimSoundWriter(CustomTextAnimatorPlayer& player, const engine::Clock& clock);
  ~CustomTAnimSoundWriter();
  CustomTAnimSoundWriter(const CustomTAnimSoundWriter&) = delete;
  CustomTAnimSoundWriter& operator=(const CustomTAnimSoundWriter&) = delete;

  void OnCharacter(std::string_view character);

 private:
  CustomTextAnimatorPlayer* player_;
  const engine::Clock* clock_;
  engine::EventToken token_ = 0;
};
