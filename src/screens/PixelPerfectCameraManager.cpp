/*
 * Picks a reference resolution from the screen size at start and gives the same value to the
 * cameras, the two canvas scalers and the UI service, so that world and interface keep one pixel
 * grid.
 */
#include "screens/PixelPerfectCameraManager.h"

#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/UIViews.h"
#include "screens/PixelPerfectCamera.h"

void PixelPerfectCameraManager::Start() { DetectDeviceResolution(); }

void PixelPerfectCameraManager::DetectDeviceResolution() {
  const ScreenShapeRules::ReferencePixels r = ScreenShapeRules::ReferenceResolutionFor(screenSize.width, screenSize.height);
  UpdatePixelPerfectSettings(r.x, r.y);
}

void PixelPerfectCameraManager::UpdatePixelPerfectSettings(int x, int y) {
  chosen_ = {x, y};
  // Empty entries in the list are skipped, as are scalers that are not set.
  for (PixelPerfectCamera* camera : pixelPerfectCameras) {
    if (camera) camera->refResolution = {x, y};
  }
  const engine::Vec2 size{static_cast<float>(x), static_cast<float>(y)};
  if (masterCanvasScaler) masterCanvasScaler->referenceResolution = size;
  if (effectCanvasScaler) effectCanvasScaler->referenceResolution = size;
  // Views without a scaler of their own lay out on the service's canvas, which must match.
  engine().ui().SetReferenceResolution(size);
}
