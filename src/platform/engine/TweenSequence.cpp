/*
 * Collects entries in call order, turns them into start times, then plays them by moving one
 * position along the timeline. The adding calls go through Add, which refuses changes once the
 * sequence has started. Startup lays the entries out and sorts their indices by start; Apply maps
 * cycle progress to a timeline position, and MoveTimeline seeks the children and fires the
 * callbacks that were crossed.
 */
#include "platform/engine/TweenSequence.h"

#include <algorithm>

#include "platform/engine/Clock.h"

namespace engine::detail {

bool SequenceCore::Accepts(const TweenCore* child) const {
  if (started() || killed() || !child || child->killed() || child->started() || child->parent()) return false;
  // Walking up from this sequence through its parents refuses the sequence itself and any
  // ancestor, since nesting one of those would make a loop.
  for (const TweenCore* p = this; p; p = p->parent()) {
    if (p == child) return false;
  }
  return true;
}

bool SequenceCore::Add(Entry e) {
  if (e.tween) {
    if (!Accepts(e.tween)) return false;
    // Setting the parent also makes Accepts refuse this child for a second place or another
    // sequence.
    e.tween->parent_ = this;
  } else if (started() || killed()) {
    return false;
  }
  entries_.push_back(std::move(e));
  laidOut_ = false;
  return true;
}

namespace {
SequenceCore::Entry MakeEntry(SequenceCore::Place place, TweenCore* tween, double at,
                              std::function<void()> callback = {}) {
  SequenceCore::Entry e;
  e.place = place;
  e.tween = tween;
  e.at = std::max(0.0, at);
  e.callback = std::move(callback);
  return e;
}
}  // namespace

bool SequenceCore::Append(TweenCore* child) { return Add(MakeEntry(Place::Append, child, 0)); }
bool SequenceCore::Join(TweenCore* child) { return Add(MakeEntry(Place::Join, child, 0)); }
bool SequenceCore::Insert(double at, TweenCore* child) { return Add(MakeEntry(Place::At, child, at)); }
bool SequenceCore::AppendInterval(double seconds) { return Add(MakeEntry(Place::Interval, nullptr, seconds)); }
bool SequenceCore::PrependInterval(double seconds) {
  return Add(MakeEntry(Place::PrependInterval, nullptr, seconds));
}
bool SequenceCore::AppendCallback(std::function<void()> callback) {
  return Add(MakeEntry(Place::Append, nullptr, 0, std::move(callback)));
}
bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  return Add(MakeEntry(Place::At, nullptr, at, std::move(callback)));
}

// Appending A (2 s), joining B (3 s) and appending C (1 s) without delays gives starts 0, 0 and 3
// and a total of 4. A prepended interval of 1 s after them moves these to 1, 1 and 4, total 5.
// Entries added later with Place::At are not moved by it.
void SequenceCore::Layout() {
  double total = 0;
  double lastStart = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.place == Place::Interval) {
      total += e.at;
      continue;
    }
    if (e.place == Place::PrependInterval) {
      // Everything laid out so far moves later.
      for (std::size_t j = 0; j < i; ++j) entries_[j].start += e.at;
      lastStart += e.at;
      total += e.at;
      continue;
    }
    const double begin = e.place == Place::Append ? total : e.place == Place::Join ? lastStart : e.at;
    if (e.tween) {
      // Kept without the child's delay, so a joined child counts its own delay from the same
      // moment.
      lastStart = begin;
      e.start = begin + std::max(0.0, e.tween->delay);
      e.span = e.tween->EffectiveLoops() * e.tween->Length();
    } else {
      e.start = begin;
      e.span = 0;
    }
    total = std::max(total, e.start + e.span);
  }
  total_ = total;
  laidOut_ = true;
}

double SequenceCore::CycleDuration() {
  if (!laidOut_) Layout();
  return total_;
}

void SequenceCore::Startup() {
  Layout();
  order_.resize(entries_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // Insertion sort: stable like std::stable_sort, without its scratch buffer from the heap.
  for (std::size_t i = 1; i < order_.size(); ++i) {
    const std::size_t moving = order_[i];
    std::size_t j = i;
    for (; j > 0 && entries_[moving].start < entries_[order_[j - 1]].start; --j) order_[j] = order_[j - 1];
    order_[j] = moving;
  }
}

void SequenceCore::Apply(double c, bool backward, bool callbacks) {
  const double f = Fraction(c, backward);
  const double q = f >= 1.0 ? total_ : f <= 0.0 ? 0.0 : total_ * Evaluate(ease, f);
  MoveTimeline(q, callbacks);
  if (!callbacks && q <= 0.0) pos_ = -1;  // a rewind: the next pass fires the callbacks at 0 again
}

void SequenceCore::MoveTimeline(double q, bool callbacks) {
  const double from = pos_;
  pos_ = q;
  // A callback that moves this sequence again re-enters here and raises the counter, which tells
  // the outer walk to stop.
  const std::uint32_t move = ++moves_;
  // A callback may kill or restart this sequence; the walk then stops where it is.
  auto interrupted = [&] { return killed() || moves_ != move; };
  if (q >= from) {
    for (std::size_t i = 0; i < order_.size(); ++i) {
      Entry& e = entries_[order_[i]];
      if (e.tween) {
        // Children already passed are sought again on each forward move, held at the end of their
        // span.
        if (q + Clock::kEpsilon >= e.start) e.tween->SeekInParent(std::clamp(q - e.start, 0.0, e.span), callbacks);
      } else if (e.callback && callbacks && e.start > from + Clock::kEpsilon && e.start <= q + Clock::kEpsilon) {
        e.callback();
      }
      if (interrupted()) return;
    }
    return;
  }
  // Going back, the walk runs from the latest start to the earliest, and callbacks fire for
  // positions from q up to, but not including, the old position.
  for (std::size_t i = order_.size(); i-- > 0;) {
    Entry& e = entries_[order_[i]];
    if (e.tween) {
      if (q <= e.start + Clock::kEpsilon) {
        e.tween->RewindInParent(callbacks);
      } else {
        e.tween->SeekInParent(std::clamp(q - e.start, 0.0, e.span), callbacks);
      }
    } else if (e.callback && callbacks && e.start >= q - Clock::kEpsilon && e.start < from - Clock::kEpsilon) {
      e.callback();
    }
    if (interrupted()) return;
  }
}

void SequenceCore::OnKilled() {
  for (Entry& e : entries_) {
    if (e.tween) e.tween->MarkKilled();
  }
}

}  // namespace engine::detail
