#pragma once
// Points at the screens' buttons: each frame the mouse (desktop) or the first finger (phones, and any
// touch screen on the desktop) is handed to the UI pointer, which raises enter, down, up and click on the
// widgets. The console has no pointer: its screens are driven by the pad alone.
#include "platform/engine/Component.h"
#include "platform/engine/UIPointer.h"

#include <memory>

class UiPointerDriver : public engine::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  std::unique_ptr<engine::UIPointer> pointer_;
  int finger_ = -1;  // the finger being followed, or -1
};
