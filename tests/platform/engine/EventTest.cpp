/*
 * Checks the order in which an event calls its listeners and what happens when the listener list
 * changes while a dispatch is running. Listeners are named by the token Subscribe returns, or by a
 * scoped subscription that detaches in its destructor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Event.h"

using engine::Event;
using engine::EventToken;

TEST(Event, DispatchReachesListenersInAttachmentOrder) {
  Event<int> ev;
  std::vector<int> seen;
  ev.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
  ev.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
  ev.Subscribe([&](int v) { seen.push_back(v * 10 + 3); });
  ev.Invoke(4);
  EXPECT_EQ(seen, (std::vector<int>{41, 42, 43}));
}

TEST(Event, DetachDuringDispatchSkipsTheDetachedAndKeepsTheRest) {
  Event<> ev;
  std::vector<int> seen;
  // Declared before the first lambda, which captures it by reference and reads it during dispatch,
  // after the real token has been assigned.
  EventToken second = 0;
  ev.Subscribe([&] {
    seen.push_back(1);
    ev.Unsubscribe(second);
  });
  second = ev.Subscribe([&] { seen.push_back(2); });
  ev.Subscribe([&] { seen.push_back(3); });
  ev.Invoke();
  // The second round shows that removal during the first one left the other listeners attached and
  // in order.
  ev.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 1, 3}));
}

TEST(Event, ListenerDetachingItselfAndAttachingAnother) {
  Event<> ev;
  std::vector<int> seen;
  EventToken self = 0;
  self = ev.Subscribe([&] {
    seen.push_back(1);
    ev.Unsubscribe(self);
    ev.Subscribe([&] { seen.push_back(9); });
  });
  ev.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{1})) << "a listener attached during dispatch waits for the next one";
  ev.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{1, 9}));
  EXPECT_EQ(ev.ListenerCount(), 1u);
}

TEST(Event, NestedDispatchAndHasListeners) {
  Event<int> ev;
  std::vector<int> seen;
  EXPECT_FALSE(ev.HasListeners());
  ev.Subscribe([&](int depth) {
    seen.push_back(depth);
    // Invoke is re-entered from inside its own listener, and the depth limit ends the recursion
    // after 0, 1 and 2.
    if (depth < 2) ev.Invoke(depth + 1);
  });
  EXPECT_TRUE(ev.HasListeners());
  ev.Invoke(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(Event, SubscriptionDetachesWhenDestroyed) {
  Event<> ev;
  int hits = 0;
  {
    engine::EventSubscription<> sub(ev, [&] { ++hits; });
    ev.Invoke();
  }
  ev.Invoke();
  EXPECT_EQ(hits, 1);
}
