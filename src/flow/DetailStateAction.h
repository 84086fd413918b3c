#pragma once
// The plain detail panel: replay (0) or back (1), chosen with the horizontal input or the pointer;
// the input names are data. It plays no sounds.
#include <string>
#include <vector>

#include "flow/FlowStateAction.h"
#include "platform/engine/Event.h"
#include "screens/UISelector.h"

namespace engine {
class GameObject;
}

class DetailStateAction : public FlowStateAction {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string selectButtonName = "Select";
  std::string backButtonName = "Back";
  const engine::FsmEvent* replayEvent = nullptr;
  const engine::FsmEvent* closeEvent = nullptr;
  // The buttons' names in the "Detail" view, replay first.
  std::vector<std::string> buttonObjects = {"Replay", "Back"};
  int currentSelectButtonIndex = 1;
  // The highlight over the chosen button, its idle loop under "DetailUISelectorIdleAnimation".
  UISelector selector;

  void OnCreated() override;
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void UpdateSelectorByPointerEnter(const engine::GameObject* go);
  void TriggerReplay();
  void TriggerClose();

 private:
  void PlaceSelector(int index);
  engine::EventToken pointerToken_ = 0;
  bool subscribed_ = false;
};
