#pragma once
// The first level's hint panel. The hint step `currentIndex` is 0 while no hint is shown and
// n + 1 while hint n is shown; the hero obeys it (directions and switches are limited).
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class Level1Hinter : public engine::Component {
 public:
  static inline engine::Event<int> ShowAction;
  static inline engine::Event<> HideAction;
  static inline int currentIndex = 0;

  // A show request while a hint is on, or during a replay, is ignored.
  void ShowHinter(int index);
  void HideHinter();

  bool isOn = false;
  int showCount = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken showToken_ = 0;
  engine::EventToken hideToken_ = 0;
};
