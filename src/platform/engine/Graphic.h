#pragma once
// Something the front end draws on the canvas, which may also catch the pointer.
#include "platform/engine/CanvasGroupChain.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Caught pointers stop here (and go to the nearest Selectable at or above this object).
  bool raycastTarget = true;

  // The colour's alpha times the opacity of every CanvasGroup above; a view's animation comes on top.
  float EffectiveAlpha() const { return color.a * engine::EffectiveAlpha(gameObject()); }
};

}  // namespace engine
