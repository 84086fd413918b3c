#pragma once
// A sprite on the canvas, optionally drawn only in part (fill amount 0..1).
#include <algorithm>
#include <string>

#include "platform/engine/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  std::string sprite;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
