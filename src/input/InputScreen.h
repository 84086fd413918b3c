#pragma once
// The screen in input coordinates (reference pixels, origin top-left, y down): a size set by hand, else
// the reference resolution of the scene's UI scaler (the canvas the front end draws), else the UI service's.
// The scaler is looked up once and its resolution read each time, since it is chosen at the first frame.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {
class Scene;
}

class InputScreen {
 public:
  engine::Vec2 size{};  // set by hand when not 0 by 0

  engine::Vec2 Size(const engine::Scene& scene);
  // Strictly inside: a pointer on the edge or beyond it is off the screen.
  bool Contains(const engine::Scene& scene, engine::Vec2 point);

 private:
  engine::ObjectRef scaler_;
  bool looked_ = false;
};
