#include "screens/Level1Hinter.h"

#include "audio/GameAudioManager.h"
#include "dungeon/LevelContext.h"

void Level1Hinter::OnEnable() {
  showToken_ = ShowAction.Subscribe([this](int i) { ShowHinter(i); });
  hideToken_ = HideAction.Subscribe([this] { HideHinter(); });
}

void Level1Hinter::OnDisable() {
  ShowAction.Unsubscribe(showToken_);
  HideAction.Unsubscribe(hideToken_);
  // The hint step belongs to the level this panel served.
  if (isOn) currentIndex = 0;
  isOn = false;
}

void Level1Hinter::ShowHinter(int index) {
  if (isOn || LevelContext::IsOnReplay()) return;
  isOn = true;
  currentIndex = index + 1;
  ++showCount;
  GameAudioManager::PlayHintMessageSound();
}

void Level1Hinter::HideHinter() {
  if (!isOn) return;
  isOn = false;
  currentIndex = 0;
}
