/*
 * Holds a value inside a range and maps pointer positions onto it. Each change of value passes
 * through Constrain, and SetValue is the one place that notifies, so range changes, normalized
 * values and the pointer all report through it.
 */
#include "platform/engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {

float Slider::Constrain(float v) const {
  // std::clamp would let a NaN through, so non-finite input becomes the minimum first.
  if (!std::isfinite(v)) v = min_;
  v = std::clamp(v, min_, max_);
  if (whole_) v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
  return v;
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min)) min = 0.0f;
  // Relies on min being finite by now: SetRange(2, NaN) gives the range 2 to 2, for which
  // normalizedValue() reads 0.
  if (!std::isfinite(max)) max = min;
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  SetValue(value_);
}

void Slider::SetValue(float v) {
  const float next = Constrain(v);
  // Compared after constraining, so dragging on past an end does not notify again.
  if (next == value_) return;
  value_ = next;
  OnValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, std::clamp(t, 0.0f, 1.0f))); }

void Slider::SetValueFromPointer(Vec2 at) {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->WorldRect();
  if (r.size.x <= 0) return;
  SetNormalizedValue((at.x - r.min.x) / r.size.x);
}

}  // namespace engine
