#pragma once
// Opacity and interaction switch of a group of UI widgets (the object and its children).
#include "platform/engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
