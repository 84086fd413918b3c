// The hero's grid queries, and the first level's hint hooks.
#include <gtest/gtest.h>

#include "DungeonWorld.h"
#include "core/TagStrings.h"
#include "dungeon/Player.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"
#include "dungeon/TutorialGate.h"
#include "screens/Level1Hinter.h"

namespace {

// Distances run from the hero's centre to the near face of what is hit. From x = 1, the wall at 0
// has its face at 0.5, which is 0.5 away; the wall at 5 has its face at 4.5, which is 3.5 away.
TEST(Queries, NeighbouringWallIsHalfACellAway) {
  DungeonWorld w({"#@...#"});
  w.player->GetRayHitObject(15, {-1, 0});
  ASSERT_NE(w.player->rayHitObject, nullptr);
  EXPECT_EQ(w.player->rayHitObject->tag, TagStrings::Wall);
  EXPECT_FLOAT_EQ(w.player->rayHitDistance, 0.5f);
  w.player->GetRayHitObject(15, {1, 0});
  EXPECT_FLOAT_EQ(w.player->rayHitDistance, 3.5f);
}

// The ray starts inside the stairs the hero stands on, so the query has to pass them over and
// report the wall at 9. The layer matters afterwards too: stairs left on the Hidden layer would be
// missed by later rays.
TEST(Queries, ObjectUnderTheHeroIsNotReportedAndGoesBackToItsLayer) {
  DungeonWorld w({"#@.S..S..#"});
  w.Act(Direction::Right);  // now standing on the right stairs
  ASSERT_EQ(w.HeroCell(), (engine::Vec2{6, 0}));
  engine::GameObject* under = w.ObjectAt(6, 0, TagStrings::Stairs);
  w.player->GetRayHitObject(15, {1, 0});
  EXPECT_EQ(w.player->rayHitObject->tag, TagStrings::Wall);
  EXPECT_EQ(under->layer, engine::Layers::Default);
}

// An opened door is put on this same layer, which is why the hero can then walk through its cell.
TEST(Queries, RayPassesHiddenObjects) {
  DungeonWorld w({"#@m.#"});
  w.ObjectAt(2, 0, TagStrings::Monster)->layer = engine::Layers::Hidden;
  w.player->GetRayHitObject(15, {1, 0});
  EXPECT_EQ(w.player->rayHitObject->tag, TagStrings::Wall);
}

// The first ray hits the wall 3.5 away. The second has length 1 and finds nothing: the object
// becomes null but the distance still reads 3.5, so a caller must test the object before using the
// distance.
TEST(Queries, MissLeavesTheDistanceAsItWas) {
  DungeonWorld w({"#@...#"});
  w.player->GetRayHitObject(15, {1, 0});
  w.player->GetRayHitObject(1, {1, 0});
  EXPECT_EQ(w.player->rayHitObject, nullptr);
  EXPECT_FLOAT_EQ(w.player->rayHitDistance, 3.5f);
}

TEST(Queries, ClosestObjectWithTagSkipsTheOneUnderTheHero) {
  struct Case {
    std::vector<std::string> grid;
    int expectedX;
  };
  // The hero is placed on the stairs at x = 3 by hand below.
  const Case cases[] = {
      {{"#S.@...S#"}, 1},    // the other of two
      {{"#S.@..S.#"}, 1},    // nearer of two others (2 vs 3 away)
      {{"#.S@.S..#"}, 2},    // a tie: the first in scene order
  };
  for (const Case& c : cases) {
    DungeonWorld w(c.grid);
    // The stairs under the hero are added by hand because a grid cell holds one character. In the
    // first case the distances are 0, 2 and 4; the one at 0 would win if it were not skipped, and
    // the answer is x = 1.
    engine::GameObject* stairs = w.engine.scene().Instantiate("Stairs", w.root);
    stairs->transform().localPosition = {3, 0, 0};
    engine::GameObject* found = w.player->GetClosestGameObjectWithTag(TagStrings::Stairs);
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->transform().position().x, static_cast<float>(c.expectedX));
  }
  DungeonWorld none({"#@.#"});
  EXPECT_EQ(none.player->GetClosestGameObjectWithTag(TagStrings::Stairs), nullptr);
}

TEST(Queries, SmallHelpers) {
  DungeonWorld w({"#@m#"});
  EXPECT_TRUE(Player::IsObejectAreMonster(w.ObjectAt(2, 0, TagStrings::Monster)));
  EXPECT_FALSE(Player::IsObejectAreMonster(w.ObjectAt(0, 0, TagStrings::Wall)));
  EXPECT_FALSE(Player::IsObejectAreMonster(nullptr));
  // A number that matches no direction gives the zero vector.
  EXPECT_EQ(Player::ConvertDirectionEnumToVector2(static_cast<Direction>(4)), (engine::Vec2{0, 0}));
  EXPECT_EQ(Player::ConvertDirectionEnumToVector2(Direction::Up), (engine::Vec2{0, 1}));
  // Squared distance at most 0.1.
  EXPECT_TRUE(w.player->IsPlayerPositionEqualToTarget({1.3f, 0, 0}));
  // The hero is at (1, 0), so this is 0.09 and passes. The next point gives 0.09 + 0.04 = 0.13 and
  // fails although each axis alone would pass, and the last gives 0.16.
  EXPECT_TRUE(w.player->IsPlayerPositionEqualToTarget({1, -0.3f, 0}));
  EXPECT_FALSE(w.player->IsPlayerPositionEqualToTarget({1.3f, 0.2f, 0}));
  EXPECT_FALSE(w.player->IsPlayerPositionEqualToTarget({1.4f, 0, 0}));
}

TEST(Level1Hints, DirectionGate) {
  struct Case {
    int hint;  // TutorialGate::ShowAction(hint); -1 for none
    Direction direction;
    bool accepted;
  };
  const Case cases[] = {
      {-1, Direction::Up, true}, {1, Direction::Left, false}, {1, Direction::Up, false},
      {2, Direction::Up, false}, {2, Direction::Left, true},  {3, Direction::Up, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hint " << c.hint << " dir " << DirectionName(c.direction));
    // The hero stands in the middle of an open room, so a walk is possible in every direction and
    // a refusal can come from the hint alone.
    DungeonWorld w({"#####", "#...#", "#.@.#", "#...#", "#####"}, {.levelName = "1"});
    if (c.hint >= 0) TutorialGate::ShowAction(c.hint);
    w.Act(c.direction);
    // A refused input leaves just Idle in the notes; an accepted walk adds more.
    EXPECT_EQ(w.NotesText() != "Idle", c.accepted);
  }
}

TEST(Level1Hints, HintStepThreeAcceptsLeftAndHidesTheHint) {
  DungeonWorld w({"#..@#"}, {.levelName = "1"});
  TutorialGate::ShowAction(2);
  w.Act(Direction::Left);
  // ShowAction(n) makes the index n + 1, and 0 means that no hint is shown. The hint shown here
  // had index 3.
  EXPECT_EQ(TutorialGate::currentIndex, 0);
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{1, 0}));
}

TEST(Level1Hints, WalkHidesTheHintUnlessItIsTheLastOne) {
  for (int hint : {0, 3}) {
    DungeonWorld w({"#@..#"}, {.levelName = "1"});
    TutorialGate::ShowAction(hint);
    w.Act(Direction::Right);
    // Hint 0 is hidden by the walk, but hint 3 stays up with its index of 4.
    EXPECT_EQ(TutorialGate::currentIndex, hint == 3 ? 4 : 0);
  }
}

TEST(Level1Hints, SwordNextToTheTutorialMonsterShowsItsHints) {
  // A plain walk that ends with the sword held and a monster to the left shows hint 1.
  {
    DungeonWorld walk({"#m.@#"}, {.levelName = "1"});
    // False gives the sword without taking it in hand, so the input below is a walk. It ends at
    // cell 2, right beside the monster.
    walk.Give(EquipType::Sword, false);
    walk.Act(Direction::Left);
    EXPECT_EQ(TutorialGate::currentIndex, 2);
  }
  {
    // Taking the sword there shows hint 2 (after the switch hid the one shown).
    DungeonWorld take({"#m@.#"}, {.levelName = "1"});
    take.Give(EquipType::Sword, false);
    TutorialGate::ShowAction(1);
    ASSERT_TRUE(take.player->SwitchEquip(EquipType::Sword));
    EXPECT_EQ(TutorialGate::currentIndex, 3);
  }
  {
    // The same elsewhere shows nothing.
    DungeonWorld other({"#m@.#"}, {.levelName = "2"});
    // Without the second argument Give also switches to the sword. Layout and switch match the
    // block above, so the level name alone keeps the hint away.
    other.Give(EquipType::Sword);
    EXPECT_EQ(TutorialGate::currentIndex, 0);
  }
}

TEST(Level1Hints, UndoOfTheTutorialKillShowsHintTwoAgain) {
  DungeonWorld w({"#m@.#"}, {.levelName = "1"});
  w.Give(EquipType::Sword, false);
  w.player->SwitchEquip(EquipType::Sword);
  // The switch above has put hint 2 on screen. It is hidden so that the index is 0 before the
  // undo; otherwise the last check could pass on a hint left over from the switch.
  TutorialGate::HideAction();
  w.Act(Direction::Left);
  ASSERT_EQ(TutorialGate::currentIndex, 0);
  w.Undo();
  EXPECT_EQ(TutorialGate::currentIndex, 3);
}

}  // namespace
