/*
 * Relays a slider's press and release to static events and keeps its handle in line with the
 * value. Awake finds the slider and handle, and the subscriptions last while the component is
 * enabled.
 */
#include "screens/SliderEventTrigger.h"

#include "platform/engine/Slider.h"

void SliderEventTrigger::Awake() {
  slider_ = gameObject().GetComponent<engine::Slider>();
  for (engine::GameObject* child : gameObject().transform().children()) {
    if (child->name == kHandle) handle = child;
  }
}

void SliderEventTrigger::OnEnable() {
  if (!slider_ || subscribed_) return;
  downToken_ = slider_->OnPointerDown.Subscribe([this] {
    engine::GameObject* h = handle.get();
    if (const engine::RectTransform* rt = h ? h->GetComponent<engine::RectTransform>() : nullptr) {
      // Placed first, so listeners receive the rectangle at its current position.
      PlaceHandle();
      PointerDownAction.Invoke(*rt);
    }
  });
  upToken_ = slider_->OnPointerUp.Subscribe([] { PointerUpAction.Invoke(); });
  valueToken_ = slider_->OnValueChanged.Subscribe([this](float) { PlaceHandle(); });
  subscribed_ = true;
}

void SliderEventTrigger::OnDisable() {
  if (!subscribed_ || !slider_) return;
  slider_->OnPointerDown.Unsubscribe(downToken_);
  slider_->OnPointerUp.Unsubscribe(upToken_);
  slider_->OnValueChanged.Unsubscribe(valueToken_);
  subscribed_ = false;
}

void SliderEventTrigger::PlaceHandle() {
  engine::GameObject* h = handle.get();
  if (!h || !slider_) return;
  auto* track = gameObject().GetComponent<engine::RectTransform>();
  auto* rt = h->GetComponent<engine::RectTransform>();
  if (!track || !rt) return;
  // The handle's travel is the track less the handle's own width. With a track of 100 and a handle
  // of 10 it is 90, so value 0.75 gives x = 0.25 * 90 = 22.5 from the middle.
  const float width = track->Size().x - rt->Size().x;
  engine::Vec2 p = rt->anchoredPosition();
  p.x = (slider_->normalizedValue() - 0.5f) * width;
  rt->SetAnchoredPosition(p);
}
