#pragma once
// A sequence: a timeline of child tweens, intervals and callbacks that plays as one tween.
// Children start (capture their start values) when the timeline first reaches them.
#include <functional>
#include <vector>

#include "platform/engine/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() {
    ease = Ease::Linear;
    nests_ = true;
  }

  // Each returns false (and changes nothing) once the sequence has started, or when the child
  // is already started, nested elsewhere, killed, or would contain this sequence.
  bool Append(TweenCore* child);
  bool Join(TweenCore* child);  // starts with the last appended, joined or inserted child
  bool Insert(double at, TweenCore* child);
  bool AppendInterval(double seconds);
  bool PrependInterval(double seconds);
  bool AppendCallback(std::function<void()> callback);
  bool InsertCallback(double at, std::function<void()> callback);

  double CycleDuration() override;

  enum class Place : std::uint8_t { Append, Join, At, Interval, PrependInterval };
  struct Entry {
    Place place = Place::Append;
    TweenCore* tween = nullptr;
    std::function<void()> callback;
    double at = 0;     // Place::At, or an interval's length
    double start = 0;  // laid out: where the child's first cycle begins (after its own delay)
    double span = 0;   // laid out: the child's cycles
  };

 protected:
  void Startup() override;
  void Apply(double c, bool backward, bool callbacks) override;
  void OnKilled() override;

 private:
  bool Accepts(const TweenCore* child) const;
  bool Add(Entry e);
  void Layout();
  void MoveTimeline(double q, bool callbacks);

  std::vector<Entry, pool::Allocator<Entry>> entries_;
  std::vector<std::size_t, pool::Allocator<std::size_t>> order_;  // entries by start time, for the walk along the timeline
  double total_ = 0;
  bool laidOut_ = false;
  double pos_ = -1;  // below 0: before the start, so callbacks at 0 fire
  std::uint32_t moves_ = 0;
};

}  // namespace engine::detail
