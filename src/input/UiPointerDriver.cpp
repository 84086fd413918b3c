#include "input/UiPointerDriver.h"

#include "core/PlatformManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

void UiPointerDriver::Awake() { pointer_ = std::make_unique<engine::UIPointer>(engine().ui()); }

void UiPointerDriver::Update() {
  const Platform platform = PlatformManager::GetPlatform();
  if (platform == Platform::SWITCH) return;
  const engine::InputService& in = engine().input();

  // A finger already followed keeps the pointer until it lifts; otherwise the first that comes down.
  for (int i = 0; i < in.TouchCount(); ++i) {
    const engine::Touch t = in.GetTouch(i);
    if (finger_ < 0 && t.phase == engine::TouchPhase::Began) finger_ = t.fingerId;
    if (t.fingerId != finger_) continue;
    if (t.phase == engine::TouchPhase::Canceled) {
      pointer_->Cancel();
      finger_ = -1;
    } else {
      const bool down = t.phase != engine::TouchPhase::Ended;
      pointer_->Update(t.position, down);
      if (!down) finger_ = -1;
    }
    return;
  }
  if (finger_ >= 0) {  // the finger went without an end
    pointer_->Cancel();
    finger_ = -1;
    return;
  }
  if (platform == Platform::IOS || platform == Platform::ANDROID) return;  // the mouse is a finger there
  pointer_->Update(in.MousePosition(), in.GetMouseButton(0));
}
