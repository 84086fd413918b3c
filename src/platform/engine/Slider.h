#pragma once
// A horizontal slider: a value between min and max, optionally whole numbers only.
// The pointer sets the value from its x across the slider's rectangle (left is min).
#include "platform/engine/Selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  float value() const { return value_; }
  float normalizedValue() const;

  // A reversed range is put in order. The value is clamped (and rounded) again.
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);
  // Clamped to the range and, for whole numbers, rounded; OnValueChanged only when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t);

  Event<float> OnValueChanged;

 protected:
  void OnPointerPressed(Vec2 at) override { SetValueFromPointer(at); }
  void OnPointerDragged(Vec2 at) override { SetValueFromPointer(at); }

 private:
  float Constrain(float v) const;
  void SetValueFromPointer(Vec2 at);

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
