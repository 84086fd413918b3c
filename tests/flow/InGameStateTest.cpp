// The in-game state's entry (hints, the view name) and its other exits.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "levelmap/Level.h"
#include "dungeon/TutorialGate.h"

namespace {

class InGameState : public FlowTest {
 protected:
  // Builds the level from text because these tests depend on its name, which decides the hints.
  // Without a flow file the session keeps its default flow; the exits tests pass one of their own.
  // As in Open, the former session ends first and inGame points into the new one.
  void OpenNamed(const std::string& name, const std::string& flow = "") {
    HeadlessSession::Options options;
    options.realtime = false;
    if (!flow.empty()) options.flowPath = std::string(TEST_DATA_DIR) + "/flow/" + flow;
    options.configureRegistry = [this](engine::StateActionRegistry& r) {
      r.Register("InGameStateAction", [this] {
        auto a = std::make_unique<InGameStateAction>();
        inGame = a.get();
        return a;
      });
    };
    session.reset();  // one session at a time
    inGame = nullptr;
    session = std::make_unique<HeadlessSession>(options);
    ASSERT_TRUE(session->LoadLevelText("name: " + name + "\ngrid:\n######\n#@...#\n#...G#\n######\n", name + ".txt"));
  }
};

TEST_F(InGameState, FirstEntryOfLevelsOneAndTwoShowsTheirHint) {
  struct Case {
    const char* name;
    int level1Hints;
    int level2Hints;
  };
  for (const Case c : {Case{"1", 1, 0}, Case{"2", 0, 1}, Case{"3", 0, 0}}) {
    int level1 = 0, level2 = 0;
    // A shown index other than 0 adds 100, so a wrong hint can never pass for the expected count
    // of 0 or 1. Both subscriptions come before the level opens, because the hints are raised
    // during its first entry.
    const auto t1 = TutorialGate::OnShown.Subscribe([&](int index) { level1 += index == 0 ? 1 : 100; });
    const auto t2 = InGameStateAction::OnLevel2HintRequested.Subscribe([&] { ++level2; });
    OpenNamed(c.name);
    EXPECT_EQ(gm().lastViewName, UIViewName::InGame);
    Play("1R");  // re-entry after an action: no hint
    TutorialGate::OnShown.Unsubscribe(t1);
    InGameStateAction::OnLevel2HintRequested.Unsubscribe(t2);
    EXPECT_EQ(level1, c.level1Hints) << c.name;
    EXPECT_EQ(level2, c.level2Hints) << c.name;
    session.reset();
  }
}

TEST_F(InGameState, RestartAsksOnlyWhenThePromptIsOn) {
  for (const bool prompt : {true, false}) {
    OpenNamed("5", "play_in_game_exits.json");
    ASSERT_TRUE(session->errors().empty()) << session->errors().front();
    gm().isPromptOnRestart = prompt;
    Press(InputButtonName::Restart);
    Frames(1);
    EXPECT_EQ(State(), prompt ? "AskRestart" : "Restart");
    // The hints are dimmed on leaving the state, whichever way the restart goes.
    EXPECT_FLOAT_EQ(inGame->inputHintAlpha, 0.5f);
  }
}

TEST_F(InGameState, DetailOpensOnlyForAClearedLevel) {
  OpenNamed("5", "play_in_game_exits.json");
  Press(InputButtonName::ViewDetail);
  Frames(1);
  EXPECT_EQ(State(), "InGame");
  Level cleared;
  cleared.hasGetClear = true;
  // The same press is tried again with only the cleared flag changed, so the flag alone explains
  // the different result.
  gm().SetUpCurrentLevel(gm().CurrentLevelIndex(), &cleared);
  Press(InputButtonName::ViewDetail);
  Frames(1);
  EXPECT_EQ(State(), "BestDetail");
  // Takes the level back out of the manager before the local object ends with the test.
  gm().SetUpCurrentLevel(gm().CurrentLevelIndex(), nullptr);
}

TEST_F(InGameState, BackLeavesForTheLevelMapAndTheOptionsButtonOpensOptions) {
  OpenNamed("5", "play_in_game_exits.json");
  inGame->TriggerShowInGameOptionsEvent();
  // No frame is run: the button's event changes the state at once, unlike the key press below.
  EXPECT_EQ(State(), "InGameOptions");
  OpenNamed("5", "play_in_game_exits.json");
  Press(InputButtonName::Back);
  Frames(1);
  EXPECT_EQ(State(), "CloseLevel");
}

TEST_F(InGameState, AReplayRunsItsStepsAndStopReplayEndsIt) {
  OpenNamed("5");
  int steps = 0;
  gm().autoRunStep = [&] {
    // Up and down alternate, starting with up at step 0, so the replay can go on without end until
    // it is stopped.
    gm().ExecuteDirectionInput(steps++ % 2 == 0 ? Direction::Up : Direction::Down);
  };
  gm().SetIsOnReplay(true);
  Press(InputButtonName::Vertical, -1);  // on return from this walk the replay takes over
  Frames(1);
  // Waits for two steps, which shows that the replay carries on by itself after its first; 600
  // frames is the limit.
  session->engine().RunUntil([&] { return steps >= 2; }, 600);
  EXPECT_GE(steps, 2);
  session->input().Hold(InputButtonName::StopReplay, 0);
  Frames(30);
  session->input().Release(InputButtonName::StopReplay);
  ASSERT_TRUE(Rest());
  EXPECT_FALSE(gm().IsOnReplay());
  // Taken only once the flow is at rest, so a step still under way when the replay stopped is not
  // counted as a new one.
  const int stoppedAt = steps;
  Frames(60);
  EXPECT_EQ(steps, stoppedAt);
}

}  // namespace
