#pragma once
// What the scene renderer looks through: a point of the world at the canvas centre and how much of the
// world fits in the canvas height.
#include "platform/engine/Math.h"
#include "platform/sdl/ScreenLayout.h"

namespace sdl {

struct CameraView {
  engine::Vec2 position{};
  // Half the visible height in world units; 0 means pixel-perfect, one unit = 16 canvas pixels.
  float orthographicSize = 0.0f;

  // The pixel-perfect view enlarged a whole number of times (1: one unit is 16 canvas pixels).
  static CameraView AtZoom(engine::Vec2 centre, int zoom, PixelSize canvas) {
    return {centre, zoom <= 1 ? 0.0f : static_cast<float>(canvas.height) / (2.0f * 16.0f * static_cast<float>(zoom))};
  }

  float PixelsPerUnit(PixelSize canvas) const {
    return orthographicSize > 0.0f ? static_cast<float>(canvas.height) / (2.0f * orthographicSize) : 16.0f;
  }
  // A world point in canvas pixels (x right, y down), not rounded.
  engine::Vec2 WorldToCanvas(engine::Vec2 world, PixelSize canvas) const {
    const float ppu = PixelsPerUnit(canvas);
    return {canvas.width * 0.5f + (world.x - position.x) * ppu, canvas.height * 0.5f - (world.y - position.y) * ppu};
  }
};

}  // namespace sdl
