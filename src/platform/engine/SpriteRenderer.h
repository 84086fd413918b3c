#pragma once
// What the front end draws for an object: a sprite (by name), tint and visibility.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::string sprite;       // sprite sheet entry; the animator may change it each frame
  Color color = Color::White();
  bool visible = true;      // the renderer's own enabled flag in the game's terms
  bool flipX = false;
  int sortingOrder = 0;
  std::string sortingLayer = "Default";
  // Shader parameters read by the front end (e.g. texture offsets, wipe amounts).
  float materialOffsetX = 0.0f;
  float materialOffsetY = 0.0f;
};

}  // namespace engine
