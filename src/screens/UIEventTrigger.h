#pragma once
// On a selectable row of a menu screen: tells every screen when the pointer enters or leaves it, with
// the row's index. One static notification serves all screens; the active state's screen listens, and
// checks that the row is its own. While a view animates (the UI view service then disables UI
// interaction) the pointer moves nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {
class GameObject;
class Selectable;
}  // namespace engine

class UIEventTrigger : public engine::Component {
 public:
  static inline thread_local engine::Event<engine::GameObject*, int> PointerEnterAction;
  static inline thread_local engine::Event<engine::GameObject*, int> PointerExitAction;

  int index = 0;

  void OnPointerEnter();
  void OnPointerExit();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Selectable* subscribed_ = nullptr;
  engine::EventToken enterToken_ = 0;
  engine::EventToken exitToken_ = 0;
};

// A screen's pointer-enter handler, subscribed while its state is active.
class PointerEnterSubscription {
 public:
  PointerEnterSubscription() = default;
  PointerEnterSubscription(const PointerEnterSubscription&) = delete;
  PointerEnterSubscription& operator=(const PointerEnterSubscription&) = delete;
  ~PointerEnterSubscription() { Unsubscribe(); }

  template <class Screen>
  void Subscribe(Screen& screen) {
    Unsubscribe();
    token_ = UIEventTrigger::PointerEnterAction.Subscribe(
        [&screen](engine::GameObject* go, int index) { screen.SetSelectorPositionByPointerEnter(go, index); });
    subscribed_ = true;
  }
  void Unsubscribe() {
    if (subscribed_) UIEventTrigger::PointerEnterAction.Unsubscribe(token_);
    subscribed_ = false;
  }
  bool IsSubscribed() const { return subscribed_; }

 private:
  engine::EventToken token_ = 0;
  bool subscribed_ = false;
};
