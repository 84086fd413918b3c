/*
 * Keeps one entry per player and action name, and records presses and releases as the frame number
 * they fell in. The queries compare those stamps with frame_, so a down or up edge ends by itself
 * once BeginFrame sets another number, and nothing is cleared between frames. Entries are added by
 * a first press and not removed, which is why their index can serve as a lasting handle.
 */
#include "platform/engine/InputActionTable.h"

#include "platform/engine/NameEquals.h"

namespace engine {

// An action has one entry per player, so the queries below that test an entry's state before its
// name answer as a lookup followed by the test would.

const InputActionTable::Entry* InputActionTable::Find(int player, std::string_view action) const {
  for (const Entry& e : entries_) {
    if (e.player == player && NameEquals(e.action, action)) return &e;
  }
  return nullptr;
}

InputActionTable::Entry* InputActionTable::Find(int player, std::string_view action) {
  for (Entry& e : entries_) {
    if (e.player == player && NameEquals(e.action, action)) return &e;
  }
  return nullptr;
}

InputActionTable::Entry& InputActionTable::Get(int player, std::string_view action) {
  if (Entry* e = Find(player, action)) return *e;
  // The vector may move its entries here, so a reference or pointer from an earlier Get or Find
  // must not be used after this.
  Entry& e = entries_.emplace_back();
  e.player = player;
  e.action = std::string(action);
  return e;
}

int InputActionTable::Press(int player, std::string_view action, float axis) {
  Entry& e = Get(player, action);
  e.held = true;
  e.axis = axis;
  e.downFrame = frame_;
  const int entry = static_cast<int>(&e - entries_.data());
  // The first press of a frame restarts the count: with presses in frames 7, 7 and 9, downPresses_
  // goes 1, 2, 1.
  if (anyDownFrame_ != frame_) {
    anyDownFrame_ = frame_;
    downPresses_ = 0;
    firstDownEntry_ = entry;
  }
  ++downPresses_;
  return entry;
}

void InputActionTable::Release(int player, std::string_view action) {
  Entry* e = Find(player, action);
  // Without a held press there is no up edge, so a second Release leaves upFrame alone.
  if (!e || !e->held) return;
  e->held = false;
  e->upFrame = frame_;
}

void InputActionTable::ReleaseEntry(int entry) {
  // Accepts the -1 that EntryOf gives for an unknown action and does nothing.
  if (entry < 0 || static_cast<std::size_t>(entry) >= entries_.size()) return;
  Entry& e = entries_[static_cast<std::size_t>(entry)];
  if (!e.held) return;
  e.held = false;
  e.upFrame = frame_;
}

int InputActionTable::EntryOf(int player, std::string_view action) const {
  const Entry* e = Find(player, action);
  return e ? static_cast<int>(e - entries_.data()) : -1;
}

void InputActionTable::ReleaseAll() {
  for (Entry& e : entries_) {
    if (!e.held) continue;
    e.held = false;
    e.upFrame = frame_;
  }
}

bool InputActionTable::DownThisFrame(int player, std::string_view action) const {
  if (downPresses_ == 1) {  // the usual frame: one press, so one entry to compare
    const Entry& e = entries_[static_cast<std::size_t>(firstDownEntry_)];
    return e.player == player && NameEquals(e.action, action);
  }
  for (const Entry& e : entries_) {
    if (e.downFrame == frame_ && e.player == player && NameEquals(e.action, action)) return true;
  }
  return false;
}

bool InputActionTable::Held(int player, std::string_view action) const {
  for (const Entry& e : entries_) {
    if (e.held && e.player == player && NameEquals(e.action, action)) return true;
  }
  return false;
}

bool InputActionTable::Up(int player, std::string_view action) const {
  for (const Entry& e : entries_) {
    if (e.upFrame == frame_ && e.player == player && NameEquals(e.action, action)) return true;
  }
  return false;
}

bool InputActionTable::HeldLongerThan(int player, std::string_view action, double seconds) const {
  for (const Entry& e : entries_) {
    if (!e.held || e.player != player || !NameEquals(e.action, action)) continue;
    // frame_ can be set back; the unsigned subtraction below would then wrap to a huge hold time.
    if (e.downFrame > frame_) return false;
    const double heldFor = static_cast<double>(frame_ - e.downFrame) * frameSeconds_;
    // Three frames of 0.1 s multiply to 0.30000000000000004, which without the margin would pass
    // as longer than 0.3.
    return heldFor > seconds + Clock::kEpsilon;
  }
  return false;
}

float InputActionTable::Axis(int player, std::string_view action) const {
  for (const Entry& e : entries_) {
    // A press and release inside one frame still gives the frame its direction.
    if ((e.held || e.downFrame == frame_) && e.player == player && NameEquals(e.action, action)) return e.axis;
  }
  return 0.0f;
}

}  // namespace engine
