// Building, restarting and closing a level from its catalogue record, behind the wipe and the iris.
#include <gtest/gtest.h>

#include "dungeon/HistoryParticipant.h"
#include "dungeon/Player.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIViews.h"
#include "MainSceneFixture.h"

namespace {

TEST(LevelLifecycle, ChoosingALevelBuildsItsTemplateWithAFreshHistory) {
  MainSceneFixture s;
  ASSERT_TRUE(s.OpenLevel("2"));
  GameManager& gm = *s.gm;
  // Indices start at 0, so the level named 2 is at index 1. The current level is compared by
  // address below: it has to be the map's own record and not a copy.
  EXPECT_EQ(gm.CurrentLevelIndex(), 1);
  EXPECT_EQ(gm.CurrentLevelOriginalIndex(), 1);
  EXPECT_EQ(gm.CurrentLevelName(), "2");
  EXPECT_EQ(gm.CurrentLevel(), &s.Record(1));
  EXPECT_EQ(gm.StandardActionCounts(), 4);
  ASSERT_NE(gm.Hero(), nullptr);
  EXPECT_EQ(gm.MonsterCounts(), 0);
  EXPECT_EQ(s.history->actionCounts, 0);
  EXPECT_EQ(s.levelMap->currentLevelName, "2");
  // The wipe is gone and the iris open once the level can be played.
  EXPECT_EQ(gm.globalAssets.sceneTransitionMat.GetFloat("_Fill"), 0.0f);
  EXPECT_EQ(gm.globalAssets.focusMat.GetFloat("_Fill"), 0.0f);
  EXPECT_TRUE(gm.levelBuildProblems.empty());
}

}  // namespace

namespace {

// Collects the enabled components that take part in the history, found by their base class because
// many component types may derive from it. The pointers belong to the scene and are valid until
// the level is built again.
std::vector<const HistoryParticipant*> Participants(MainSceneFixture& s) {
  std::vector<const HistoryParticipant*> out;
  for (const auto& obj : s.engine().scene().objects()) {
    for (const auto& c : obj->components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* p = dynamic_cast<const HistoryParticipant*>(c.get())) out.push_back(p);
    }
  }
  return out;
}

TEST(LevelLifecycle, RestartGivesAFreshHeroAndOneSnapshotEach) {
  MainSceneFixture s;
  ASSERT_TRUE(s.OpenLevel("1"));
  // Copied as a value before the restart, because the object it is read from is replaced.
  const engine::Vec3 start = s.gm->PlayerObject()->transform().position();
  Player* before = s.gm->Hero();
  // Two turns first, so that the restart has a count and a hero position to clear.
  ASSERT_TRUE(s.Play("RL"));
  s.flow->SendEvent("GoRestart");
  ASSERT_TRUE(s.RunUntilState("InGame"));
  ASSERT_NE(s.gm->Hero(), nullptr);
  // The old pointer is compared and not read, since the hero behind it has been replaced.
  EXPECT_NE(s.gm->Hero(), before);
  EXPECT_EQ(s.gm->PlayerObject()->transform().position(), start);
  EXPECT_EQ(s.history->actionCounts, 0);
  // One snapshot at a count of 0 is the starting state, which undo needs as its floor. Snapshots
  // left over from the two turns would show up here as a larger number.
  for (const HistoryParticipant* p : Participants(s)) EXPECT_EQ(p->SnapshotCount(), 1u);
  EXPECT_EQ(s.gm->globalAssets.focusMat.GetFloat("_Fill"), 0.0f);
}

TEST(LevelLifecycle, TheFinalLevelLeadsToTheEndDialogueOnce) {
  MainSceneFixture s;
  ASSERT_TRUE(s.OpenLevel("135"));
  ASSERT_TRUE(s.Play("R"));
  s.flow->SendEvent("GoCloseLevel");
  ASSERT_TRUE(s.RunUntilState("EndDialogue"));
  EXPECT_EQ(s.gm->CurrentLevelObject(), nullptr);
  // Closing the level for the first time stores this flag. The second win of the same level finds
  // it set, so closing then leads to the map, which BackToMap waits for.
  EXPECT_TRUE(SaveDataManager::LoadHasShowedEndDialogue());
  ASSERT_TRUE(s.OpenLevel("135"));
  ASSERT_TRUE(s.Play("R"));
  ASSERT_TRUE(s.BackToMap());
}

TEST(LevelLifecycle, AMapWithNothingChangedFinishesAtOnce) {
  MainSceneFixture s;
  s.engine().ui().AddView("Game", "LevelMap");
  int returns = 0;
  // Stands in for the map's own animation and counts how often it is asked for. The body refers to
  // a local counter, which is why the static hook is cleared before the test ends.
  LevelMapManager::ReturnAnimation = [&]() -> engine::Routine {
    ++returns;
    co_return;
  };
  ASSERT_TRUE(s.OpenLevel("1"));
  // A first win in 2 actions is a new best and gives the map something to animate. The later win
  // in 4 actions improves nothing, so the count stays at 1 while the map must still become visible
  // and the wipe must still open.
  ASSERT_TRUE(s.WinRoomIn(2));
  ASSERT_TRUE(s.BackToMap());
  ASSERT_TRUE(s.OpenLevel("1"));
  ASSERT_TRUE(s.WinRoomIn(4));  // worse than the best: nothing to show
  ASSERT_TRUE(s.BackToMap());
  LevelMapManager::ReturnAnimation = nullptr;
  EXPECT_EQ(returns, 1);
  EXPECT_TRUE(s.engine().ui().IsVisible("Game", "LevelMap"));
  EXPECT_EQ(s.gm->globalAssets.sceneTransitionMat.GetFloat("_Fill"), 0.0f);
  EXPECT_EQ(s.gm->globalAssets.sceneTransitionMat.GetFloat("_Degrees"), 180.0f);
}

TEST(LevelLifecycle, TheWipeHidesTheScreenLastUp) {
  MainSceneFixture s;
  engine::UIViewService& ui = s.engine().ui();
  for (const char* v : {"InGame", "Cleared", "LevelMap"}) ui.AddView("Game", v, {}, nullptr, true);
  // Set by hand to imitate arriving from the cleared screen, without having to win a level first.
  s.gm->lastViewName = UIViewName::Cleared;
  ASSERT_TRUE(s.OpenLevel("1"));
  EXPECT_FALSE(ui.IsVisible("Game", "Cleared"));
  EXPECT_FALSE(ui.IsVisible("Game", "LevelMap"));
  EXPECT_TRUE(ui.IsVisible("Game", "InGame"));  // shown again as the iris opens
}

TEST(LevelLifecycle, ASecretLevelPlaysItsOwnMusic) {
  const std::pair<const char*, const char*> cases[] = {{"S1", "LevelSecret"}, {"2", "LevelNormal"}, {"135", "LevelNormal"}};
  for (const auto& [level, music] : cases) {
    // A new scene for each level, so that music started by one case cannot satisfy the next. The
    // final level, 135, is included to show that it counts as a normal one.
    MainSceneFixture s;
    ASSERT_TRUE(s.OpenLevel(level));
    EXPECT_EQ(s.engine().audio().CurrentMusic(), music) << level;
  }
}

// A level file that does not load takes the player back to the map, which names the file and the
// place, instead of into an empty board; the next level that loads clears the message.
TEST(LevelLifecycle, ABrokenTemplateIsReportedAndLeadsBackToTheMap) {
  MainSceneFixture s;
  // OpenLevel is not used here because it waits for InGame, a state this level does not reach. The
  // level is chosen and the event sent by hand, and the wait is for the map.
  s.gm->SetCurrentLevel(s.IndexOf("77"));
  s.flow->SendEvent("GoLoadLevel");
  ASSERT_TRUE(s.RunUntilState("LevelMap"));
  ASSERT_EQ(s.gm->levelBuildProblems.size(), 1u);
  EXPECT_NE(s.gm->levelBuildProblems[0].find("broken.txt:4:4:"), std::string::npos) << s.gm->levelBuildProblems[0];
  // The build problems and the message for the map hold the same text, and the hero is null
  // because nothing was built. Once level 1 loads, the message is empty again and a hero exists.
  EXPECT_EQ(s.gm->levelLoadFailure, s.gm->levelBuildProblems[0]);
  EXPECT_EQ(s.gm->Hero(), nullptr);
  ASSERT_TRUE(s.OpenLevel("1"));
  EXPECT_TRUE(s.gm->levelLoadFailure.empty());
  EXPECT_NE(s.gm->Hero(), nullptr);
}

}  // namespace
