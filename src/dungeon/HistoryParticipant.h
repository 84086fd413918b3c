#pragma once
// Implemented by every component that keeps undo snapshots, so that tools and tests can check
// the history invariant (action count + 1 snapshots each) without knowing the kinds.
#include <cstddef>

class HistoryParticipant {
 public:
  virtual ~HistoryParticipant() = default;
  virtual std::size_t SnapshotCount() const = 0;
  // Whether the live state equals the newest snapshot (positions within 0.01).
  virtual bool MatchesLastSnapshot() const = 0;
};
