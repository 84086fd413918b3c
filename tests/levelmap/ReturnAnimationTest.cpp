// The way back to the map after a win: what the cells show, in which order, with which sounds and waits,
// on the level play fixture's catalogue with the map's cells built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../play/MainSceneFixture.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapLayout.h"
#include "platform/engine/Tween.h"

namespace {

struct Beat {
  int frame;
  std::string what;
};

class ReturnAnimation : public ::testing::Test {
 protected:
  explicit ReturnAnimation(const std::string& saved = "") : s(saved) {
    Build(LevelMapLayout{});
    s.engine().clock().SetInstantMode(false);  // waits take their time from here on
    audio = GameAudioManager::Instance(&s.engine().scene());
  }

  void Build(const LevelMapLayout& layout) {
    s.levelMap->RegenerateLevelMap(layout);
    s.engine().Frame();  // the cells start, at size 0 until the map is shown
    s.levelMap->InitAllLevelCellInfo();
    s.levelMap->ShowLevelMap();
  }

  LevelCell& Cell(const std::string& name) { return *s.levelMap->Cell(s.IndexOf(name)); }

  // Scores a win of n actions on the named level, as the goal does.
  void Win(const std::string& name, int n) {
    GameManager& gm = *s.gm;
    gm.SetCurrentLevel(s.IndexOf(name));
    gm.UpdateLevelInfo();
    s.history->actionCounts = n;
    s.history->actionRecorder.clear();
    for (int i = 0; i < n; ++i) s.history->actionRecorder += "1R";
    gm.DoWhenPlayerOnGoal();
  }

  // Plays the return animation frame by frame; each sound, shake and achievement with its frame.
  std::vector<Beat> Play() {
    std::vector<Beat> beats;
    const std::size_t soundsBefore = audio->playedSounds.size();
    std::size_t sounds = soundsBefore;
    std::size_t achievements = s.achievements.size();
    engine::GameObject* camera = s.engine().scene().FindWithTag("LevelMapCamera");
    bool shaking = false;
    bool done = false;
    s.levelMap->StartCoroutine([](LevelMapManager* map, bool* finished) -> engine::Routine {
      co_await map->UpdateLevelInfo();
      *finished = true;
    }(s.levelMap, &done));
    // What runs before the first frame counts as frame 0.
    if (done) beats.push_back({0, "end"});
    for (int frame = 1; frame <= 600 && !done; ++frame) {
      s.engine().Frame();
      for (; sounds < audio->playedSounds.size(); ++sounds) beats.push_back({frame, audio->playedSounds[sounds]});
      for (; achievements < s.achievements.size(); ++achievements) beats.push_back({frame, s.achievements[achievements]});
      const bool nowShaking = s.engine().tweens().IsTweening(engine::TweenKey(static_cast<const void*>(camera)));
      if (nowShaking && !shaking) beats.push_back({frame, "shake"});
      shaking = nowShaking;
      if (done) beats.push_back({frame, "end"});
    }
    return beats;
  }

  static std::string Text(const std::vector<Beat>& beats) {
    std::string out;
    for (const Beat& b : beats) out += std::to_string(b.frame) + ":" + b.what + " ";
    return out;
  }

  MainSceneFixture s;
  GameAudioManager* audio = nullptr;
};

// Each wait is half a second, 30 frames; a step's sounds, achievement and shake land in the frame it runs.
TEST_F(ReturnAnimation, FirstWinShowsTheFlagThenTheNeighboursThenTheSecretBranch) {
  // Level "1": standard 10; neighbours "2" and "3"; its branch shows the secret "S1", which needs 2 crowns.
  Win("1", 12);
  EXPECT_FALSE(Cell("1").hasGetClear);
  const std::vector<Beat> beats = Play();
  EXPECT_EQ(Text(beats),
            "30:GetClearFlag 60:LevelUnlock 90:DiscoverSecret 90:achievement_2 90:shake 120:end ");
  EXPECT_TRUE(Cell("1").hasGetClear);
  EXPECT_TRUE(Cell("1").IsFlagShown());
  EXPECT_TRUE(Cell("1").parTextShown);
  EXPECT_EQ(Cell("1").parText, "+2");
  for (const char* n : {"2", "3"}) {
    EXPECT_TRUE(Cell(n).isUnlock) << n;
    EXPECT_EQ(Cell(n).nameText, n);
  }
  EXPECT_TRUE(Cell("S1").isShow);
  EXPECT_FALSE(Cell("S1").isUnlock);
  EXPECT_TRUE(Cell("S1").IsLockShown());
  EXPECT_FALSE(Cell("4").isShow);  // not a neighbour of "1"
}

TEST_F(ReturnAnimation, ACrownOnAWonLevelPlaysOnlyTheCrownBetweenTwoWaits) {
  Win("1", 12);
  Play();
  Win("1", 9);  // below the standard: the crown, and -1 in white with the sparks
  EXPECT_EQ(Text(Play()), "30:GetCrownFlag 60:end ");
  EXPECT_TRUE(Cell("1").hasGetCrown);
  EXPECT_EQ(Cell("1").parText, "-1");
  EXPECT_TRUE(Cell("1").betterThanStandardPS->IsPlaying());
  // Back from a level already crowned: nothing to wait for, and the best of 9 still stands.
  Win("1", 10);
  EXPECT_EQ(Text(Play()), "0:end ");
  EXPECT_EQ(Cell("1").parText, "-1");
}

TEST_F(ReturnAnimation, ABranchRevealsItsWholeZoneWithOneShakeAndUnlocksItsTarget) {
  Win("1", 10);  // crown at once: "2" opens
  Play();
  // Level "2" branches to "5", whose zone is "5", "6", "7" and "8".
  Win("2", 4);
  const std::vector<Beat> beats = Play();
  EXPECT_EQ(Text(beats), "30:GetCrownFlag 60:ZoneUnlock 60:shake 90:end ");
  for (const char* n : {"6", "7", "8"}) {
    EXPECT_TRUE(Cell(n).isShow) << n;
    EXPECT_FALSE(Cell(n).isUnlock) << n;
  }
  EXPECT_TRUE(Cell("5").isUnlock);
  EXPECT_EQ(Cell("5").nameText, "5");
}

TEST_F(ReturnAnimation, ATargetOfTwoBranchesShowsLockedThenUnlocksWithoutAShake) {
  // The fixture's catalogue has no marker sides; the layout gives "3" an outgoing and "9" two incoming.
  LevelMapLayout layout;
  RegenerateLevelMap(*s.levelMap->levelList.get(), layout);
  layout.levelCells[static_cast<std::size_t>(s.IndexOf("3"))]->postConnection = ConnectionDirection::Right;
  layout.levelCells[static_cast<std::size_t>(s.IndexOf("9"))]->preConnections = {ConnectionDirection::Up,
                                                                                 ConnectionDirection::Left};
  Build(layout);
  ASSERT_EQ(Cell("9").preConnectionObjects.size(), 2u);
  ASSERT_NE(Cell("3").postConnectionObject, nullptr);
  Win("1", 10);
  Play();
  // "3" and "4" both branch to "9", which needs both won; "9" has no zone of its own.
  Win("3", 4);
  EXPECT_EQ(Text(Play()), "30:GetCrownFlag 60:ZoneUnlock 60:shake 90:end ");
  EXPECT_TRUE(Cell("9").isShow);
  EXPECT_TRUE(Cell("9").IsLockShown());
  for (const engine::GameObject* marker : Cell("9").preConnectionObjects) EXPECT_TRUE(marker->activeSelf());
  EXPECT_FALSE(Cell("3").postConnectionObject->activeSelf());
  Win("4", 4);
  EXPECT_EQ(Text(Play()), "30:GetCrownFlag 60:LevelUnlock 90:end ");
  EXPECT_TRUE(Cell("9").isUnlock);
  EXPECT_FALSE(Cell("9").IsLockShown());
  for (const engine::GameObject* marker : Cell("9").preConnectionObjects) EXPECT_FALSE(marker->activeSelf());
}

class ReturnAnimationWithSecret : public ReturnAnimation {
 protected:
  // "S2" already found; the crown total one short of its milestone of 15.
  ReturnAnimationWithSecret() : ReturnAnimation(SavedWithS2Shown()) {}
  static std::string SavedWithS2Shown() {
    // originalIndex of "S2" in the fixture is 3; every array takes the default where short.
    return R"({"PlayerLevelShowData": [true, false, false, true], "PlayerLevelUnlockData": [true]})";
  }
};

TEST_F(ReturnAnimationWithSecret, ACrownMilestoneUnlocksTheSecretWithItsNotice) {
  ASSERT_TRUE(Cell("S2").isShow);
  ASSERT_FALSE(Cell("S2").isUnlock);
  s.gm->ProgressForSetUp().crownCounts = 14;
  Win("1", 10);
  const std::vector<Beat> beats = Play();
  // The flag, the neighbours, the secret branch ("S1" shown, locked), then the milestone.
  EXPECT_EQ(Text(beats),
            "30:GetCrownFlag 60:LevelUnlock 90:DiscoverSecret 90:achievement_2 90:shake 120:LevelUnlock "
            "120:HintMessage 150:end ");
  EXPECT_TRUE(Cell("S2").isUnlock);
  EXPECT_FALSE(Cell("S2").IsLockShown());
}

}  // namespace
