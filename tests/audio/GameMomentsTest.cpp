// Moments of play on real levels, through the turn loop, and the mixer calls they make.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "play/HeadlessSession.h"

namespace {

struct MomentCase {
  const char* name;
  const char* grid;
  const char* before;  // actions that set the moment up, heard but not checked
  const char* moment;
  // The whole log of the moment in order, as FormatCalls writes it: an extra, missing or reordered
  // call fails the case.
  std::vector<std::string> calls;
};

// The two numbers are the call's value and value2 printed with %g, hence "1 1" here and "0.1 0"
// for the stop.
const std::string kSteps = "PlaySound Footsteps 1 1";
const std::string kStepsEnd = "StopSound Footsteps 0.1 0";
std::string Sound(const char* group) { return std::string("PlaySound ") + group + " 1 1"; }

// The digit before a direction goes with the equipment used: 2 the sword, 3 the bow, 4 the shield,
// 5 the glove, and those moments begin with SwitchItem while the 1R ones do not. In the door case
// 1D steps onto the w, 1U comes back beside the m, and 2R strikes it; the strike case also kills
// its only monster, but has no D in its grid and so expects no DoorOpen.
const MomentCase kMoments[] = {
    {"WalkingSeveralCellsIsOneFootstepsVoice", "######\n#@...#\n#G####\n", "", "1R", {kSteps, kStepsEnd}},
    {"PickingUpEquipmentEndsTheWalkOnIt", "#######\n#.m...#\n#@w..G#\n#######\n", "", "1R",
     {kSteps, kStepsEnd, Sound("GetItem")}},
    {"SwordStrikeOnAMonster", "#######\n#.m...#\n#@w..G#\n#######\n", "1R", "2U",
     {Sound("SwitchItem"), Sound("SwordSlash"), Sound("Hurt"), Sound("Death")}},
    {"KillingTheLastMonsterOpensTheDoor", "#######G#\n#@m....D#\n#w#######\n#########\n", "1D,1U", "2R",
     {Sound("SwitchItem"), Sound("SwordSlash"), Sound("Hurt"), Sound("Death"), Sound("DoorOpen")}},
    {"ShootingTheBow", "#########\n#a@...m.#\n#G#######\n", "1L", "3R",
     {Sound("SwitchItem"), Sound("ReleaseArrow"), Sound("Hurt"), Sound("Death")}},
    {"ShieldDashPushes", "########\n#s@.B..#\n#G######\n", "1L", "4R",
     {Sound("SwitchItem"), kSteps, kStepsEnd, Sound("Push")}},
    {"GlovePulls", "########\n#g@.B..#\n#G######\n", "1L,1R", "5L", {Sound("SwitchItem"), Sound("Pull")}},
    {"StairsCarryTheHero", "#######\n#@..S.#\n#..S..#\n#G#####\n", "", "1R", {kSteps, kStepsEnd, Sound("Transfer")}},
    {"SteppingOnATrap", "#######\n#@..T.#\n#G#####\n", "", "1R",
     {kSteps, Sound("Trap"), kStepsEnd, Sound("Hurt"), Sound("Death")}},
    {"ReachingTheGoal", "#####\n#@..G\n#####\n", "", "1R", {kSteps, kStepsEnd, Sound("Goal")}},
    {"UndoingRewinds", "######\n#@...#\n#G####\n", "1R", "undo", {Sound("Undo")}},
};

TEST(GameMoments, EachMomentMakesItsMixerCalls) {
  for (const MomentCase& c : kMoments) {
    SCOPED_TRACE(c.name);
    HeadlessSession s;
    ASSERT_TRUE(s.LoadLevelText(std::string("name: moment\ngrid:\n") + c.grid, c.name))
        << (s.errors().empty() ? "" : s.errors().front());
    auto& mixer = dynamic_cast<engine::HeadlessAudioMixer&>(s.engine().audio());
    std::string why;
    ASSERT_TRUE(s.PlayActions(c.before, why)) << why;
    // Drops what loading and the setting-up actions logged, so it has to stand between the two
    // PlayActions calls.
    mixer.Calls().Clear();
    ASSERT_TRUE(s.PlayActions(c.moment, why)) << why;
    EXPECT_EQ(FormatCalls(mixer.Calls()), c.calls);
  }
}

TEST(GameMoments, TheFootstepsOfAWalkFadeOutWithinATenthOfASecondOfItsEnd) {
  HeadlessSession::Options options;
  options.realtime = true;
  HeadlessSession s(options);
  ASSERT_TRUE(s.LoadLevelText("name: walk\ngrid:\n#########\n#@......#\n#G#######\n", "walk"));
  auto& mixer = dynamic_cast<engine::HeadlessAudioMixer&>(s.engine().audio());
  // A looping voice does not run out by itself, so the count of 0 at the end has to come from the
  // stop. Defined before the log is cleared, to keep the counts to the walk alone.
  mixer.DefineSoundGroup("Footsteps", {.loop = true});
  mixer.Calls().Clear();

  ASSERT_TRUE(s.InputDirection(Direction::Right));
  EXPECT_EQ(mixer.Calls().Count("PlaySound"), 1u) << "one voice for six cells";
  EXPECT_EQ(mixer.Calls().Count("StopSound"), 1u);
  // Six frames of 1/60 s make 0.1 s, the same length as the 0.1 in the StopSound call.
  s.engine().RunFrames(6);
  EXPECT_EQ(mixer.VoiceCount("Footsteps"), 0);
}

}  // namespace
