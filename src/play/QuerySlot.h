#pragma once
// A static callback slot that answers: every attached handler runs in attachment order and the caller
// gets the answer of the last one, or a default value when none is attached.
#include <functional>
#include <utility>

#include "platform/engine/Event.h"

template <class R>
class QuerySlot {
 public:
  using Handler = std::function<R()>;

  engine::EventToken Subscribe(Handler handler) {
    return event_.Subscribe([this, h = std::move(handler)] { answer_ = h(); });
  }
  void Unsubscribe(engine::EventToken token) { event_.Unsubscribe(token); }
  bool HasListeners() const { return event_.HasListeners(); }

  R operator()() {
    answer_ = R{};
    event_.Invoke();
    return answer_;
  }

 private:
  engine::Event<> event_;
  R answer_{};
};
