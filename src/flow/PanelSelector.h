#pragma once
// The keyboard and pad selection of a panel: which of its buttons is chosen.
#include "audio/GameAudioManager.h"

struct PanelSelector {
  int count = 2;
  int current = 0;

  PanelSelector(int buttons, int initial) : count(buttons), current(initial) {}

  // The select sound only when the selection really moves.
  void Set(int index, bool playSound) {
    if (index < 0 || index >= count) return;
    if (playSound && index != current) GameAudioManager::PlayUISelectSound();
    current = index;
  }
  // Two-button panels: either direction goes to the other button.
  void Toggle() { Set(1 - current, true); }
  // Longer lists: up (positive) is the previous row, wrapping at both ends.
  void Move(float inputValue) {
    if (count <= 0) return;
    const int next = inputValue > 0 ? (current + count - 1) % count : (current + 1) % count;
    Set(next, true);
  }
};
