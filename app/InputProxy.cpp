#include "InputProxy.h"

namespace dungeon_app {

InputProxy::InputProxy(engine::InputService& target, std::uint64_t& frameCounter) : t_(&target), frames_(&frameCounter) {
  SetShortPressTime(target.ShortPressTime());
  connected_ = t_->OnDeviceConnected.Subscribe([this](const engine::InputDevice& d) { OnDeviceConnected.Invoke(d); });
  disconnected_ =
      t_->OnDeviceDisconnected.Subscribe([this](const engine::InputDevice& d) { OnDeviceDisconnected.Invoke(d); });
  swipe_ = t_->OnSwipe.Subscribe([this](engine::Vec2 v) { OnSwipe.Invoke(v); });
}

InputProxy::~InputProxy() {
  t_->OnDeviceConnected.Unsubscribe(connected_);
  t_->OnDeviceDisconnected.Unsubscribe(disconnected_);
  t_->OnSwipe.Unsubscribe(swipe_);
}

void InputProxy::BeginFrame(std::uint64_t) {
  // The game may change the short-press time on the service it sees; the devices must follow.
  t_->SetShortPressTime(ShortPressTime());
  t_->BeginFrame((*frames_)++);
}

}  // namespace dungeon_app
