#pragma once
// Switches the button hints of every screen between the keyboard-and-mouse and the pad variant.
// A scene singleton: Instance finds the component the first time and then runs Init, which finds the
// screen managers by type.
#include <array>

#include "platform/engine/Component.h"
#include "screens/GamepadLayoutScreen.h"

namespace engine {
class Scene;
}

class GameUILayoutManager : public engine::Component {
 public:
  static GameUILayoutManager* Instance(engine::Scene* scene = nullptr);

  // Indexed by LayoutScreen; null where the scene has no such screen.
  std::array<GamepadLayoutScreen*, kLayoutScreenCount> screens{};

  void Init();
  void SwitchLayoutToGamepad(bool toGamepad);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool initialized_ = false;
};
