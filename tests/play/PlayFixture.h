/*
 * Opens level fixtures as headless sessions and gives tests the checks they share. A level name
 * becomes a path under the test data directory, then a loaded session that the caller owns; that
 * session's history and participants are what the invariant check reads. Drawn rows can be
 * flattened into one string, so two states compare with a single equality.
 */
#pragma once
// Sessions over the level fixtures, and the history invariant every test checks between turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dungeon/HistoryParticipant.h"
#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"

inline std::string LevelPath(const std::string& name) { return std::string(TEST_DATA_DIR) + "/levels/" + name + ".txt"; }

inline std::unique_ptr<HeadlessSession> OpenLevel(const std::string& name, bool realtime = false) {
  HeadlessSession::Options options;
  options.realtime = realtime;
  auto s = std::make_unique<HeadlessSession>(options);
  // A failed load is reported as non-fatal failures and the session is still returned, so the
  // pointer is not null.
  if (!s->LoadLevel(LevelPath(name))) {
    for (const auto& e : s->errors()) ADD_FAILURE() << e;
  }
  return s;
}

// Every participant holds count + 1 snapshots, matches its newest, and the record is twice the count.
inline ::testing::AssertionResult HistoryInvariantHolds(HeadlessSession& s) {
  // A recorded action takes two characters, such as "1R": three actions mean a record of six and
  // four snapshots, the extra one being the start.
  const int count = s.history().actionCounts;
  if (s.history().actionRecorder.size() != static_cast<std::size_t>(2 * count)) {
    return ::testing::AssertionFailure() << "record \"" << s.history().actionRecorder << "\" for " << count << " actions";
  }
  int i = 0;
  for (const HistoryParticipant* p : s.Participants()) {
    if (p->SnapshotCount() != static_cast<std::size_t>(count + 1)) {
      return ::testing::AssertionFailure() << "participant " << i << " holds " << p->SnapshotCount() << " snapshots at count "
                                           << count;
    }
    if (!p->MatchesLastSnapshot()) return ::testing::AssertionFailure() << "participant " << i << " differs from its newest snapshot";
    ++i;
  }
  return ::testing::AssertionSuccess();
}

inline std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const auto& r : rows) out += r + "\n";
  return out;
}
