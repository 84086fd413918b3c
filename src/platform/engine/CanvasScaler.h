#pragma once
// How a canvas of reference pixels is fitted to the real screen; the front end does the fitting.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{240, 426};
  // 0 fits the width, 1 the height, values between blend the two.
  float matchWidthOrHeight = 0.0f;
};

}  // namespace engine
