#include "screens/Level1Hinter.h"

#include "audio/GameAudioManager.h"
#include "dungeon/TutorialGate.h"

void Level1Hinter::OnEnable() {
  showToken_ = TutorialGate::OnShown.Subscribe([this](int i) { ShowHinter(i); });
  hideToken_ = TutorialGate::OnHidden.Subscribe([this] { HideHinter(); });
}

void Level1Hinter::OnDisable() {
  TutorialGate::OnShown.Unsubscribe(showToken_);
  TutorialGate::OnHidden.Unsubscribe(hideToken_);
  // The hint step belongs to the level this panel served.
  if (isOn) TutorialGate::Reset();
  isOn = false;
}

void Level1Hinter::ShowHinter(int index) {
  isOn = true;
  shownIndex = index;
  ++showCount;
  GameAudioManager::PlayHintMessageSound();
}

void Level1Hinter::HideHinter() {
  if (!isOn) return;
  isOn = false;
  shownIndex = -1;
}
