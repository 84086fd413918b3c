#pragma once
// A camera that draws the world in whole pixels at a low reference resolution; the front end reads it.
#include "platform/engine/Component.h"
#include "platform/engine/ScreenShapeRules.h"

class PixelPerfectCamera : public engine::Component {
 public:
  ScreenShapeRules::ReferencePixels refResolution{};
  int assetsPixelsPerUnit = 16;
};
