#pragma once
// Per-frame state of the named actions fed by several physical sources at once (two keys, a d-pad
// button and a stick for one action). The action is held while any source is; a source going down makes a
// new press (a new down edge, hold time from now) and gives the axis; letting go of one source while
// another still holds leaves the action held with the axis of the latest remaining one. Pure, no SDL.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"

namespace sdl {

enum class SourceKind : std::uint8_t { Key, PadButton, PadAxis, Wheel };

struct InputSource {
  SourceKind kind = SourceKind::Key;
  std::int32_t device = 0;  // a controller's instance id; 0 for keyboard and mouse
  std::int32_t code = 0;
  bool operator==(const InputSource&) const = default;
};

class SdlInputActions {
 public:
  explicit SdlInputActions(double frameSeconds = engine::Clock::kFixedStep) : frameSeconds_(frameSeconds) {}

  // The index of a new action, or of the one of that name.
  int Add(std::string_view name);
  int Find(std::string_view name) const;
  int size() const { return static_cast<int>(slots_.size()); }

  void BeginFrame(std::uint64_t frame) { frame_ = frame; }
  // A source that is already down with the same axis changes nothing.
  void SourceDown(int action, InputSource source, float axis);
  void SourceUp(int action, InputSource source);
  // Every source of one device lets go (a controller unplugged).
  void ReleaseDevice(SourceKind kind, std::int32_t device);
  void ReleaseAll();

  bool Down(std::string_view action) const;
  bool Held(std::string_view action) const;
  bool Up(std::string_view action) const;
  bool HeldLongerThan(std::string_view action, double seconds) const;
  float Axis(std::string_view action) const;

 private:
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
  struct Active {
    InputSource source;
    float axis = 0.0f;
  };
  struct Slot {
    std::string name;
    std::vector<Active> active;  // oldest first
    float axis = 0.0f;
    std::uint64_t downFrame = kNever;
    std::uint64_t upFrame = kNever;
  };
  const Slot* Get(std::string_view action) const;
  void Drop(Slot& slot, std::size_t index);

  std::vector<Slot> slots_;
  double frameSeconds_;
  std::uint64_t frame_ = 0;
};

}  // namespace sdl
