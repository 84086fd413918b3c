// How turns end: the notifications of the hero, the monsters and the doors become one snapshot and one
// flow event per counted action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/Player.h"
#include "play/GameManager.h"
#include "PlayFixture.h"

namespace {

// Counts snapshots and the events the turn driver sends while it lives.
class TurnWatch {
 public:
  // Both handlers capture `this` and stay registered until their tokens are handed back, so the
  // destructor has to undo exactly these two subscriptions.
  TurnWatch() {
    recordToken_ = HistoryManager::RecordData.Subscribe([this] { ++snapshots; });
    // The event name arrives as a view, so it is copied into a string that can be read after the
    // call returns.
    eventToken_ = GameManager::OnEventSent.Subscribe([this](std::string_view e) { events.emplace_back(e); });
  }
  // The events are static and outlive the watch; left subscribed, they would call into a destroyed
  // object.
  ~TurnWatch() {
    HistoryManager::RecordData.Unsubscribe(recordToken_);
    GameManager::OnEventSent.Unsubscribe(eventToken_);
  }
  void Clear() {
    snapshots = 0;
    events.clear();
  }
  int snapshots = 0;
  std::vector<std::string> events;

 private:
  engine::EventToken recordToken_ = 0;
  engine::EventToken eventToken_ = 0;
};

using Events = std::vector<std::string>;

// Uses EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
// returns a value; the hero is tested for null before its sword is read.
std::unique_ptr<HeadlessSession> WithSwordNextToMonster(const std::string& level) {
  auto s = OpenLevel(level);
  std::string why;
  EXPECT_TRUE(s->PlayActions("1D,1U", why)) << why;
  EXPECT_TRUE(s->hero() && s->hero()->hasSword);
  return s;
}

TEST(TurnDriver, LastMonsterWithSeveralDoorsEndsTheTurnOnce) {
  auto s = WithSwordNextToMonster("play_two_doors");
  // Created after the sword has been fetched, so those two moves are not counted, and destroyed
  // before the session.
  TurnWatch watch;
  std::string why;
  ASSERT_TRUE(s->PlayToken("2R", why)) << why;
  EXPECT_EQ(watch.snapshots, 1);
  // Comparing the whole list also catches a second or an unexpected event.
  EXPECT_EQ(watch.events, (Events{"State/GoInGame"}));
  EXPECT_EQ(s->gameManager().MonsterCounts(), 0);
  EXPECT_EQ(Joined(s->DrawGrid()), "#########\n#@..._..#\n#...._.G#\n#########\n");
  EXPECT_TRUE(HistoryInvariantHolds(*s));
}

TEST(TurnDriver, LastMonsterWithoutADoorEndsTheTurnAsAnyDeath) {
  auto s = WithSwordNextToMonster("play_no_door");
  TurnWatch watch;
  std::string why;
  ASSERT_TRUE(s->PlayToken("2R", why)) << why;
  EXPECT_EQ(watch.snapshots, 1);
  EXPECT_EQ(watch.events, (Events{"State/GoInGame"}));
  EXPECT_TRUE(s->IsInGame());
  EXPECT_TRUE(HistoryInvariantHolds(*s));
}

TEST(TurnDriver, UndoingAKillBringsTheMonsterCountBack) {
  auto s = OpenLevel("play_strike");
  std::string why;
  ASSERT_TRUE(s->PlayActions("1R,2U", why)) << why;
  // The count has to reach 0 first, or the 1 after the undo would prove nothing.
  EXPECT_EQ(s->gameManager().MonsterCounts(), 0);
  ASSERT_TRUE(s->PlayToken("undo", why)) << why;
  EXPECT_EQ(s->gameManager().MonsterCounts(), 1);
  // Two actions were played, "1R" and "2U"; the undo drops the second from both the count and the
  // record.
  EXPECT_EQ(s->history().actionCounts, 1);
  EXPECT_EQ(s->history().actionRecorder, "1R");
  EXPECT_EQ(Joined(s->DrawGrid()), "#######\n#.m...#\n#.@..G#\n#######\n");
  EXPECT_TRUE(HistoryInvariantHolds(*s));
}

TEST(TurnDriver, EachEndingSendsItsEvent) {
  struct Case {
    const char* level;
    const char* actions;
    Events events;  // of the last action
    // Of the last action too: the watch starts after the lead-in.
    int snapshots;
    LevelResult result;
  };
  const Case cases[] = {
      {"play_corridor", "1R", {"State/GoInGame"}, 1, LevelResult::Playing},
      // Into the wall: nothing counted, no snapshot.
      {"play_corridor", "1U", {"State/GoInGame"}, 0, LevelResult::Playing},
      {"play_trap", "1R", {"State/GoFailed"}, 1, LevelResult::Failed},
      {"play_trap", "1D,1R", {"State/GoLevelClearedTween"}, 1, LevelResult::Won},
      {"play_trap", "1R,undo", {"FINISHED"}, 0, LevelResult::Playing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + c.actions);
    auto s = OpenLevel(c.level);
    std::string actions = c.actions, why;
    // Splits off the action under test: in "1D,1R" the comma is at 2, so "1D" is played unwatched
    // and "1R" watched. Without a comma the whole string is the watched action.
    const std::size_t last = actions.rfind(',');
    if (last != std::string::npos) {
      // A fatal failure here ends the remaining cases as well, while the EXPECTs below let the
      // loop go on.
      ASSERT_TRUE(s->PlayActions(actions.substr(0, last), why)) << why;
    }
    TurnWatch watch;
    ASSERT_TRUE(s->PlayToken(last == std::string::npos ? actions : actions.substr(last + 1), why)) << why;
    EXPECT_EQ(watch.events, c.events);
    EXPECT_EQ(watch.snapshots, c.snapshots);
    EXPECT_EQ(s->Result(), c.result);
    EXPECT_TRUE(HistoryInvariantHolds(*s));
  }
}

}  // namespace
