#pragma once
// On each slider of the options screens: announces a press on the slider (with its handle's
// rectangle, which listeners may follow while it is held) and the release, for whoever shows touches;
// and keeps the handle over the value, at once when a drag moves it.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {
class Slider;
}

class SliderEventTrigger : public engine::Component {
 public:
  static constexpr const char* kHandle = "Handle";
  static inline thread_local engine::Event<const engine::RectTransform&> PointerDownAction;
  static inline thread_local engine::Event<> PointerUpAction;

  engine::ObjectRef handle;  // the child "Handle", taken when created

  // Puts the handle where the slider's value lies along it.
  void PlaceHandle();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { PlaceHandle(); }

 private:
  engine::Slider* slider_ = nullptr;
  engine::EventToken downToken_ = 0;
  engine::EventToken upToken_ = 0;
  engine::EventToken valueToken_ = 0;
  bool subscribed_ = false;
};
