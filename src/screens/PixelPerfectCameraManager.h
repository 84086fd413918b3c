#pragma once
// Chooses the reference resolution once, at the first frame, from the screen's size, and gives it to
// every pixel-perfect camera and both UI scalers. Later window resizes keep it: the front end only
// rescales the finished picture.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "play/Display.h"
#include "platform/engine/ScreenShapeRules.h"

namespace engine {
class CanvasScaler;
}
class PixelPerfectCamera;

class PixelPerfectCameraManager : public engine::Component {
 public:
  std::vector<PixelPerfectCamera*> pixelPerfectCameras;
  engine::CanvasScaler* masterCanvasScaler = nullptr;
  engine::CanvasScaler* effectCanvasScaler = nullptr;

  // The screen in pixels, set by the front end before the first frame; 0 by 0 gets the upright default.
  ScreenResolution screenSize{};

  void DetectDeviceResolution();
  void UpdatePixelPerfectSettings(int x, int y);

  const ScreenShapeRules::ReferencePixels& chosen() const { return chosen_; }

 protected:
  void Start() override;

 private:
  ScreenShapeRules::ReferencePixels chosen_{};
};
