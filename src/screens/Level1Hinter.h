#pragma once
// The first level's hint panel. The hint step itself is the rules' (dungeon/TutorialGate.h); the panel
// shows the hint the gate raises and hides it when the gate drops it.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class Level1Hinter : public engine::Component {
 public:
  void ShowHinter(int index);
  void HideHinter();

  bool isOn = false;
  int showCount = 0;
  int shownIndex = -1;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken showToken_ = 0;
  engine::EventToken hideToken_ = 0;
};
