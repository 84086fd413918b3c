#pragma once
// Per-frame state of named actions for one input source: edges, hold time and axis.
// A source calls BeginFrame, then Press and Release as its devices report them.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"

namespace engine {

class InputActionTable {
 public:
  explicit InputActionTable(double frameSeconds = Clock::kFixedStep) : frameSeconds_(frameSeconds) {}

  void BeginFrame(std::uint64_t frame) { frame_ = frame; }
  std::uint64_t frame() const { return frame_; }

  // Pressing a held action starts a new press (a new down edge, hold time from now). Returns the
  // action's entry, which stays the same for the table's life.
  int Press(int player, std::string_view action, float axis = 1.0f);
  void Release(int player, std::string_view action);
  void ReleaseEntry(int entry);
  void ReleaseAll();
  // The action's entry, or -1 while it has never been pressed.
  int EntryOf(int player, std::string_view action) const;

  // Asked every frame for many actions: most frames nothing went down, and then no name is looked up.
  bool Down(int player, std::string_view action) const { return anyDownFrame_ == frame_ && DownThisFrame(player, action); }
  bool Held(int player, std::string_view action) const;
  bool Up(int player, std::string_view action) const;
  // Held for strictly longer than the given time, counted from the frame of the press.
  bool HeldLongerThan(int player, std::string_view action, double seconds) const;
  float Axis(int player, std::string_view action) const;
  bool AnyDown() const { return anyDownFrame_ == frame_; }

 private:
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
  struct Entry {
    int player = 0;
    std::string action;
    bool held = false;
    float axis = 0.0f;
    std::uint64_t downFrame = kNever;
    std::uint64_t upFrame = kNever;
  };

  bool DownThisFrame(int player, std::string_view action) const;
  const Entry* Find(int player, std::string_view action) const;
  Entry* Find(int player, std::string_view action);
  Entry& Get(int player, std::string_view action);

  std::vector<Entry> entries_;
  double frameSeconds_;
  std::uint64_t frame_ = 0;
  std::uint64_t anyDownFrame_ = kNever;
  // The presses of frame anyDownFrame_: how many, and the entry of the first.
  int downPresses_ = 0;
  int firstDownEntry_ = -1;
};

}  // namespace engine
