#pragma once
// A button on the canvas: clicked by the pointer router, a front end or tests.
#include "platform/engine/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> OnClick;

  // Ignored unless IsInteractable().
  void Click() {
    if (IsInteractable()) OnClick();
  }

 protected:
  void OnPointerClick() override { Click(); }
};

}  // namespace engine
