/*
 * Keeps callbacks under numeric tokens and calls them in turn, with a handle type that ties a
 * subscription to its owner's lifetime. While a dispatch runs, the depth counter is above zero and
 * the main list neither grows nor shrinks: additions wait in a second list and removals only clear
 * a flag. When the outermost dispatch ends, the waiting listeners are appended and the dead slots
 * erased. The handle holds a plain pointer, so the event must outlive every active handle.
 */
#pragma once
// Multicast callback: listeners run synchronously in attachment order.
// Attaching during a dispatch takes effect from the next dispatch; detaching
// during a dispatch takes effect at once (a detached listener is not called).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler handler) {
    // Tokens start at 1 and are not reused, so a stale token matches nothing and unsubscribing it
    // again does no harm.
    EventToken token = nextToken_++;
    if (depth_ > 0) {
      pending_.push_back({token, std::move(handler), true});
    } else {
      slots_.push_back({token, std::move(handler), true});
    }
    return token;
  }

  void Unsubscribe(EventToken token) {
    for (auto& s : slots_) {
      if (s.token == token && s.alive) {
        // Only flagged here: this handler may be the one running, and erasing it would destroy it
        // in mid-call and shift the indices Invoke is using.
        s.alive = false;
        dirty_ = true;
        break;
      }
    }
    // A waiting listener is in no running loop, so it can be erased at once.
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->token == token) {
        pending_.erase(it);
        return;
      }
    }
    if (depth_ == 0) Compact();
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Index, not reference: a nested dispatch never reallocates slots_ (additions go to pending_).
      if (slots_[i].alive) slots_[i].handler(args...);
    }
    --depth_;
    // An Invoke made inside a handler runs at depth 2 and drops back to 1, so it leaves both lists
    // to the outer call.
    if (depth_ == 0) {
      if (!pending_.empty()) {
        for (auto& p : pending_) slots_.push_back(std::move(p));
        pending_.clear();
      }
      Compact();
    }
  }

  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

  bool HasListeners() const { return ListenerCount() > 0; }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (auto& s : slots_) n += s.alive ? 1 : 0;
    // Waiting listeners count too, although they are first called in the next dispatch.
    return n + pending_.size();
  }

  void Clear() {
    // During a dispatch this silences the listeners not yet reached.
    for (auto& s : slots_) s.alive = false;
    pending_.clear();
    dirty_ = true;
    if (depth_ == 0) Compact();
  }

 private:
  struct Slot {
    EventToken token;
    Handler handler;
    bool alive;
  };

  void Compact() {
    if (!dirty_) return;
    std::erase_if(slots_, [](const Slot& s) { return !s.alive; });
    dirty_ = false;
  }

  std::vector<Slot> slots_;
  std::vector<Slot> pending_;
  EventToken nextToken_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

// Detaches on destruction, so a listener cannot outlive its owner's subscription.
template <class... Args>
class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(Event<Args...>& ev, typename Event<Args...>::Handler h) : event_(&ev), token_(ev.Subscribe(std::move(h))) {}
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  // The source handle is emptied, so its destructor does not detach the listener that has moved
  // here.
  EventSubscription(EventSubscription&& o) noexcept : event_(o.event_), token_(o.token_) { o.event_ = nullptr; }
  EventSubscription& operator=(EventSubscription&& o) noexcept {
    if (this != &o) {
      // Detaches this handle's former listener before taking over the other one.
      Reset();
      event_ = o.event_;
      token_ = o.token_;
      o.event_ = nullptr;
    }
    return *this;
  }
  ~EventSubscription() { Reset(); }
  void Reset() {
    if (event_) event_->Unsubscribe(token_);
    event_ = nullptr;
  }
  bool Active() const { return event_ != nullptr; }

 private:
  Event<Args...>* event_ = nullptr;
  EventToken token_ = 0;
};

}  // namespace engine
