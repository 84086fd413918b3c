// Playing action tokens on a level through the turn loop, and the history contract seen from there.
#include "play/HeadlessSession.h"

#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "dungeon/Player.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/GameManager.h"
#include "play/LevelBuilder.h"
#include "screens/PopUpInfo.h"

namespace {

// The count of 0 and the empty record describe a level on which nothing has been played. The
// participants are checked to exist before the invariant, since a rule about participants would
// hold trivially if there were none.
TEST(HeadlessSession, ABuiltLevelStartsWithOneSnapshotEach) {
  auto s = OpenLevel("play_door");
  EXPECT_TRUE(s->IsInGame());
  EXPECT_EQ(s->history().actionCounts, 0);
  EXPECT_EQ(s->history().actionRecorder, "");
  EXPECT_EQ(s->gameManager().MonsterCounts(), 1);
  EXPECT_EQ(s->gameManager().CurrentLevelName(), "play-door");
  EXPECT_FALSE(s->Participants().empty());
  EXPECT_TRUE(HistoryInvariantHolds(*s));
  EXPECT_EQ(Joined(s->DrawGrid()), "#######G#\n#@m....D#\n#w#######\n#########\n");
}

// Spaces around a token are dropped, so the record reads 1D1U2R1R. The first two tokens fetch the
// sword at 'w' and return; the other two carry the hero from column 1 to column 7, so a token is
// not one cell. The last token's 1 means empty hands, which is why equip is Empty while the sword
// is still owned.
TEST(HeadlessSession, ReportsTheWorldAfterTheActions) {
  auto s = OpenLevel("play_door");
  std::string why;
  ASSERT_TRUE(s->PlayActions("1D, 1U,2R ,1R", why)) << why;
  EXPECT_EQ(s->Report(),
            "result: playing\n"
            "actions: 4\n"
            "record: 1D1U2R1R\n"
            "equip: Empty\n"
            "has: sword\n"
            "grid:\n"
            "#######G#\n"
            "#......@#\n"
            "#.#######\n"
            "#########\n");
}

// The fifth action wins, and undo is still accepted after that. It takes two characters off the
// record, from 1D1U2R1R1U to 1D1U2R1R, and the result goes back to Playing together with the grid.
TEST(HeadlessSession, UndoFromTheWonLevelStepsBackOffTheGoal) {
  auto s = OpenLevel("play_door");
  std::string why;
  ASSERT_TRUE(s->PlayActions("1D,1U,2R,1R,1U", why)) << why;
  EXPECT_EQ(s->Result(), LevelResult::Won);
  ASSERT_TRUE(s->PlayToken("undo", why)) << why;
  EXPECT_EQ(s->Result(), LevelResult::Playing);
  EXPECT_EQ(s->history().actionRecorder, "1D1U2R1R");
  EXPECT_EQ(Joined(s->DrawGrid()), "#######G#\n#......@#\n#.#######\n#########\n");
  EXPECT_TRUE(HistoryInvariantHolds(*s));
}

// Both tokens are accepted, so PlayActions returns true, yet neither is counted. A blocked move is
// thus different from a refused token, which returns false with a message.
TEST(HeadlessSession, AnActionThatChangesNothingLeavesTheHistoryAlone) {
  auto s = OpenLevel("play_strike");
  std::string why;
  ASSERT_TRUE(s->PlayActions("1L,1D", why)) << why;
  EXPECT_EQ(s->history().actionCounts, 0);
  EXPECT_TRUE(HistoryInvariantHolds(*s));
  // Undo at a count of 0 is ignored, not an error.
  ASSERT_TRUE(s->PlayToken("undo", why)) << why;
  EXPECT_TRUE(s->IsInGame());
}

TEST(HeadlessSession, UndoKeepsASwitchMadeBeforeTheUndoneWalk) {
  auto s = OpenLevel("play_strike");
  std::string why;
  ASSERT_TRUE(s->PlayToken("1R", why)) << why;
  // The test does not depend on whether taking the sword also puts it in the hand. Either way the
  // sword is held here, so the switch to Empty that follows is a real change.
  if (s->hero()->currentEquip != EquipType::Sword) {
    ASSERT_TRUE(s->SwitchEquip(EquipType::Sword));
  }
  ASSERT_TRUE(s->SwitchEquip(EquipType::Empty));
  ASSERT_TRUE(s->PlayToken("1L", why)) << why;
  // The switches leave no mark in the record; it holds the two walks alone. Undo then takes back
  // 1L, and the hands must stay Empty instead of returning to the sword held earlier.
  ASSERT_EQ(s->history().actionRecorder, "1R1L");
  ASSERT_TRUE(s->PlayToken("undo", why)) << why;
  EXPECT_EQ(s->hero()->currentEquip, EquipType::Empty);
  EXPECT_EQ(Joined(s->DrawGrid()), "#######\n#.m...#\n#.@..G#\n#######\n");
}

TEST(HeadlessSession, UndoingEverythingReturnsToTheStart) {
  auto s = OpenLevel("play_door");
  const std::string start = Joined(s->DrawGrid());
  std::string why;
  ASSERT_TRUE(s->PlayActions("1D,1U,2R,1R", why)) << why;
  // Four actions were played and five undos follow: the first four bring the count to 0 and the
  // fifth finds nothing to undo. The struck monster has to be counted again and the sword has to
  // leave the hero.
  ASSERT_TRUE(s->PlayActions("undo,undo,undo,undo,undo", why)) << why;
  EXPECT_EQ(s->history().actionCounts, 0);
  EXPECT_EQ(Joined(s->DrawGrid()), start);
  EXPECT_EQ(s->gameManager().MonsterCounts(), 1);
  EXPECT_FALSE(s->hero()->hasSword);
  EXPECT_TRUE(HistoryInvariantHolds(*s));
}

TEST(HeadlessSession, RefusesWhatCannotBePlayed) {
  struct Case {
    const char* actions;
    const char* messagePart;
  };
  // Tokens are numbered from 1, and an empty one between two commas takes a number too. The
  // equipment digits end at 5, so 6R is unknown, while 3R is well formed but refused because of
  // the Bow. Names are case sensitive: undo works, UNDO does not.
  const Case cases[] = {
      {"3R", "token 1: \"3R\": the switch to Bow is refused"},
      {"1R,1X", "token 2: unknown token \"1X\""},
      {"1R,,1L", "token 2: unknown token \"\""},
      {"6R", "token 1: unknown token"},
      {"UNDO", "token 1: unknown token"},
      {"1D,1U,2R,1R,1U,1D", "token 6: \"1D\": the level has already been won"},
  };
  for (const Case& c : cases) {
    // A new session for each row keeps the moves of one row out of the next.
    auto s = OpenLevel("play_door");
    std::string why;
    EXPECT_FALSE(s->PlayActions(c.actions, why)) << c.actions;
    EXPECT_NE(why.find(c.messagePart), std::string::npos) << c.actions << ": " << why;
  }
  auto s = OpenLevel("play_trap");
  std::string why;
  EXPECT_FALSE(s->PlayActions("1R,1D", why));
  EXPECT_NE(why.find("token 2: \"1D\": the level has already been lost"), std::string::npos) << why;
}

TEST(HeadlessSession, ABrokenLevelFileIsReportedNotBuilt) {
  HeadlessSession s;
  EXPECT_FALSE(s.LoadLevelText("grid:\n###\n#@#\n###\n", "nogoal.txt"));
  ASSERT_FALSE(s.errors().empty());
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // message begins with the file, line and column. A missing goal has no cell of its own and is
  // reported at the grid line.
  EXPECT_EQ(s.errors().front().rfind("nogoal.txt:1:1: ", 0), 0u) << s.errors().front();
  EXPECT_EQ(s.hero(), nullptr);
  std::string why;
  // With no hero built, a token has to be refused instead of reaching through a null pointer.
  EXPECT_FALSE(s.PlayToken("1R", why));
}

TEST(HeadlessSession, AMissingFlowFileIsReported) {
  HeadlessSession::Options options;
  options.flowPath = "/nonexistent/flow.json";
  HeadlessSession s(options);
  EXPECT_FALSE(s.ready());
  ASSERT_FALSE(s.errors().empty());
  EXPECT_NE(s.errors().front().find("/nonexistent/flow.json"), std::string::npos);
  // The level itself is good, so the refusal comes from the session that is not ready.
  EXPECT_FALSE(s.LoadLevel(LevelPath("play_door")));
}

TEST(HeadlessSession, InstantAndRealTimeAgree) {
  // The undo and the replayed 1R leave five counted actions at the end, so the two timings must
  // also agree on how an undo settles.
  const char* actions = "1D,1U,2R,1R,undo,1R,1U";
  std::string reports[2];
  for (int realtime = 0; realtime < 2; ++realtime) {
    auto s = OpenLevel("play_door", realtime == 1);
    std::string why;
    ASSERT_TRUE(s->PlayActions(actions, why)) << why;
    reports[realtime] = s->Report();
  }
  EXPECT_EQ(reports[0], reports[1]);
  // Thirteen characters reach just past the line break to the first letter of the next line, so
  // the result must be exactly "won".
  EXPECT_EQ(reports[0].substr(0, 13), "result: won\na");
}

// A restart builds a fresh hero with empty hands: the sword the old one had just taken must not hang
// over it.
TEST(HeadlessSession, ALevelBuiltAnewTakesTheEquipmentPopUpAwayAtOnce) {
  // Real time is needed here, because instant mode would end the pop-up's waits at the next step
  // and leave nothing on screen to take away.
  auto s = OpenLevel("play_strike", /*realtime=*/true);
  std::string why;
  ASSERT_TRUE(s->PlayToken("1R", why)) << why;
  ASSERT_TRUE(s->SwitchEquip(EquipType::Sword));
  PopUpInfo* popUp = s->engine().scene().FindObjectOfType<PopUpInfo>();
  ASSERT_NE(popUp, nullptr);
  ASSERT_NE(popUp->spriteRenderer, nullptr);
  s->engine().RunFrames(30);
  ASSERT_FLOAT_EQ(popUp->spriteRenderer->color.a, 1) << "the pop-up shows";

  std::vector<std::string> problems;
  // The builder is called directly on the running session, so no flow state comes between the
  // build and the check on the next lines. The pop-up is not part of the level, and its pointer
  // stays in use afterwards.
  LevelBuilder::Build(s->gameManager(), s->level(), nullptr, problems);
  ASSERT_TRUE(problems.empty());
  EXPECT_FLOAT_EQ(popUp->spriteRenderer->color.a, 0);
  EXPECT_FALSE(popUp->isShown);
  // A fade left running from the first switch would raise the alpha again during these frames.
  s->engine().RunFrames(30);  // still within the pop-up's own time
  EXPECT_FLOAT_EQ(popUp->spriteRenderer->color.a, 0);

  // The next switch shows it again.
  ASSERT_TRUE(s->WaitForRest());
  // The new hero owns nothing, so the sword has to be fetched again before the switch can succeed.
  ASSERT_TRUE(s->PlayToken("1R", why)) << why;
  ASSERT_TRUE(s->SwitchEquip(EquipType::Sword));
  s->engine().RunFrames(30);
  EXPECT_FLOAT_EQ(popUp->spriteRenderer->color.a, 1);
}

}  // namespace
