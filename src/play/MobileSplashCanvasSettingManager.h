#pragma once
// Fits the splash canvas to a phone's screen: 270 x 480 reference pixels at 9:16, widened or
// lengthened (to even sizes) for other shapes.
#include "platform/engine/Component.h"
#include "play/Display.h"

namespace engine {
class CanvasScaler;
}

// The reference resolution for a screen of width x height.
ScreenResolution SplashReferenceResolution(int width, int height);

class MobileSplashCanvasSettingManager : public engine::Component {
 public:
  engine::CanvasScaler* canvasScaler = nullptr;
  // Where the screen size comes from.
  const Display* display = nullptr;

  void DetectDeviceResolution();
  void UpdateRerenceResolution(int x, int y);

 protected:
  void Start() override { DetectDeviceResolution(); }
};
