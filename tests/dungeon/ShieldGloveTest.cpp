// The shield dashes and pushes; the glove steps back and drags.
#include <gtest/gtest.h>

#include "DungeonWorld.h"
#include "core/TagStrings.h"
#include "dungeon/Player.h"
#include "dungeon/Trap.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"

namespace {

// One move described by its grids before and after. The record and the notes are compared as exact
// text, so the order of the events matters as well as their presence.
struct MoveCase {
  const char* name;
  std::vector<std::string> before;
  Direction direction;
  std::vector<std::string> after;
  // The digit tells the kind of action and the letter its direction: in these tables 4 is a shield
  // move, 5 a pull and 1 a walk.
  const char* record;  // "" when nothing was counted
  const char* notes;
};

// A dash and the push that follows it count as one action: in the first case the hero goes from 1
// to 3 and the block from 4 to 5, recorded as a single 4R. A push that fails without a dash counts
// nothing. A large monster needs both cells of the next column to be passable: one trap beside an
// empty cell kills it, but one trap beside a wall refuses the push. With the goal first in line,
// the hero drops the shield and walks.
const MoveCase kShieldCases[] = {
    {"BlockThreeAwayDashThenPush", {"#@..B.#"}, Direction::Right, {"#..@.B#"}, "4R", "RealActionFinished,Idle"},
    {"WallThreeAwayDashThenFailedPush", {"#@..#"}, Direction::Right, {"#..@#"}, "4R", "RealActionFinished,Idle"},
    {"BlockNextWallBehind", {"#@B#"}, Direction::Right, {"#@B#"}, "", "Idle"},
    {"BlockNextEmptyBehind", {"#@B.#"}, Direction::Right, {"#@.B#"}, "4R", "RealActionFinished,Idle"},
    {"ChairNextTrapBehind", {"#@hT#"}, Direction::Right, {"#@hT#"}, "", "Idle"},
    {"MonsterNextEmptyBehind", {"#@m.#"}, Direction::Right, {"#@.m#"}, "4R", "RealActionFinished,Idle"},
    {"MonsterNextTrapBehindDies", {"#@mT#"}, Direction::Right, {"#@.T#"}, "4R", "Dead"},
    {"MonsterNextBlockBehind", {"#@mB#"}, Direction::Right, {"#@mB#"}, "", "Idle"},
    {"DashThenPushMonsterOntoTrap", {"#@..mT#"}, Direction::Right, {"#..@.T#"}, "4R", "Dead"},
    {"LargeMonsterRowEmpty", {"######", "#@LL.#", "#.LL.#", "######"}, Direction::Right,
     {"######", "#@.LL#", "#..LL#", "######"}, "4R", "RealActionFinished,Idle"},
    {"LargeMonsterTrapAndEmptyDies", {"######", "#@LLT#", "#.LL.#", "######"}, Direction::Right,
     {"######", "#@..T#", "#....#", "######"}, "4R", "Dead"},
    {"LargeMonsterTwoTrapsDies", {"######", "#@LLT#", "#.LLT#", "######"}, Direction::Right,
     {"######", "#@..T#", "#...T#", "######"}, "4R", "Dead"},
    {"LargeMonsterTrapAndWall", {"######", "#@LLT#", "#.LL##", "######"}, Direction::Right,
     {"######", "#@LLT#", "#.LL##", "######"}, "", "Idle"},
    {"SwordPickupIsPushedNotTaken", {"#@..w.#"}, Direction::Right, {"#..@.w#"}, "4R", "RealActionFinished,Idle"},
    {"GlovePickupFar", {"#@.g.#"}, Direction::Right, {"#.@.g#"}, "4R", "RealActionFinished,Idle"},
    {"ShieldPickupIsNotPushable", {"#@s.#"}, Direction::Right, {"#@s.#"}, "", "Idle"},
    {"TrapNextFlares", {"#@T.#"}, Direction::Right, {"#@T.#"}, "", "Idle"},
    {"DoorNext", {"#@D.#"}, Direction::Right, {"#@D.#"}, "", "Idle"},
    {"GoalFirstWalks", {"#@..G#"}, Direction::Right, {"#...G#"}, "1R", "EquipSwitched:Empty,Goal,RealActionFinished"},
};

// A pull needs something to drag behind the hero and a free cell ahead. With nothing to drag, the
// glove is put away and the move becomes a walk, or a mere turn if a block is in the way. A large
// monster also needs its other row free: in the last case the hero's own cell ahead is empty, but
// the wall in the row below stops the pull.
const MoveCase kGloveCases[] = {
    {"PullsMonster", {"#.@m#"}, Direction::Left, {"#@m.#"}, "5L", "RealActionFinished,Idle"},
    {"PullsOntoChair", {"#h@m#"}, Direction::Left, {"#@m.#"}, "5L", "RealActionFinished,Idle"},
    {"PullsBlock", {"#..@B#"}, Direction::Left, {"#.@B.#"}, "5L", "RealActionFinished,Idle"},
    {"PullsShieldPickup", {"#.@s#"}, Direction::Left, {"#@s.#"}, "5L", "RealActionFinished,Idle"},
    {"GlovePickupIsNotPullable", {"#.@g#"}, Direction::Left, {"#.@g#"}, "", "Idle"},
    {"HeroCellAheadTaken", {"#.m@B#"}, Direction::Left, {"#.m@B#"}, "", "Idle"},
    {"NothingBehindWalks", {"#...@#"}, Direction::Left, {"#@...#"}, "1L", "EquipSwitched:Empty,RealActionFinished,Idle"},
    {"NothingBehindBlockAheadTurnsOnly", {"#.B@.#"}, Direction::Left, {"#.B@.#"}, "", "Idle"},
    {"WallBehindTrapAheadWalksOntoIt", {"#T@#"}, Direction::Left, {"#T.#"}, "1L", "EquipSwitched:Empty,Trap,RealActionFinished"},
    {"GoalFirstWalksEvenWithSomethingBehind", {"#G..@m#"}, Direction::Left, {"#G...m#"}, "1L",
     "EquipSwitched:Empty,Goal,RealActionFinished"},
    {"LargeMonsterOntoTrapDies", {"######", "#.@LL#", "#.TLL#", "######"}, Direction::Left,
     {"######", "#@...#", "#.T..#", "######"}, "5L", "Dead"},
    {"LargeMonsterFreeRow", {"######", "#.@LL#", "#..LL#", "######"}, Direction::Left,
     {"######", "#@LL.#", "#.LL.#", "######"}, "5L", "RealActionFinished,Idle"},
    {"LargeMonsterBlockedRow", {"######", "#.@LL#", "#.#LL#", "######"}, Direction::Left,
     {"######", "#.@LL#", "#.#LL#", "######"}, "", "Idle"},
};

// Each case gets a world of its own, so nothing carries over from one to the next. The trace names
// the failing case, since a whole table runs inside one test.
void RunCases(const MoveCase* cases, std::size_t n, EquipType equip, bool instant) {
  for (std::size_t i = 0; i < n; ++i) {
    const MoveCase& c = cases[i];
    SCOPED_TRACE(c.name);
    DungeonWorld w(c.before, {.instant = instant});
    w.Give(equip);
    // Holds for refused moves too: even a case with an empty record must end its turn with a
    // result.
    EXPECT_NE(w.Act(c.direction), "");
    EXPECT_EQ(Joined(w.Grid()), Joined(c.after));
    EXPECT_EQ(w.Record(), c.record);
    EXPECT_EQ(w.NotesText(), c.notes);
    EXPECT_TRUE(w.SnapshotsConsistent());
  }
}

// Both tables run in instant and in real-time mode, and the expected grid, record and notes are
// the same for both.
class MoveTables : public testing::TestWithParam<bool> {};

TEST_P(MoveTables, Shield) { RunCases(kShieldCases, std::size(kShieldCases), EquipType::Shield, GetParam()); }
TEST_P(MoveTables, Glove) { RunCases(kGloveCases, std::size(kGloveCases), EquipType::Glove, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Modes, MoveTables, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Instant" : "RealTime"; });

// This is the grid of LargeMonsterTwoTrapsDies, where the push goes through and kills the monster.
// The one extra trap turns it into a refusal that counts nothing.
TEST(Shield, LargeMonsterPushWithThreeObjectsInTheNextRowIsRefused) {
  DungeonWorld w({"######", "#@LLT#", "#.LLT#", "######"});
  // A second trap stacked in one cell of the next row: three hits for a check with room for two.
  engine::GameObject* extra = w.engine.scene().Instantiate("Trap", w.root);
  // Rows run downwards from y = 0, so this is the T in the second row. The grid text stays the
  // same, because both traps share a cell.
  extra->transform().localPosition = {4, -1, 0};
  w.Give(EquipType::Shield);
  w.Act(Direction::Right);
  EXPECT_EQ(w.ActionCount(), 0);
  EXPECT_EQ(w.NotesText(), "Idle");
  EXPECT_EQ(Joined(w.Grid()), Joined({"######", "#@LLT#", "#.LLT#", "######"}));
}

// The push counts as no action, but the trap still reacts to it.
TEST(Shield, FailedPushAgainstATrapMakesItFlare) {
  DungeonWorld w({"#@T.#"});
  w.Give(EquipType::Shield);
  w.Act(Direction::Right);
  EXPECT_EQ(w.ObjectAt(2, 0, TagStrings::Trap)->GetComponent<Trap>()->flareCount, 1);
}

// Real time is needed for the shake to play out. It moves the block about, so the block must end
// on its exact cell, and on the Default layer, where rays can hit it.
TEST(Shield, ShakenObjectReturnsToItsCellAndLayer) {
  DungeonWorld w({"#@B#"}, {.instant = false});
  w.Give(EquipType::Shield);
  engine::GameObject* block = w.ObjectAt(2, 0, TagStrings::Pushable);
  w.Act(Direction::Right);
  EXPECT_EQ(block->transform().position(), (engine::Vec3{2, 0, 0}));
  EXPECT_EQ(block->layer, engine::Layers::Default);
}

TEST(Shield, PushMovesTheObjectInAFractionOfASecond) {
  DungeonWorld w({"#@m.#"}, {.instant = false});
  w.Give(EquipType::Shield);
  engine::GameObject* monster = w.ObjectAt(2, 0, TagStrings::Monster);
  w.player->DoActionWhenGetDirectionInput(Direction::Right);
  // Stops on the first frame in which the monster has moved, so that frame is already one of the
  // nine.
  w.engine.RunUntil([&] { return monster->transform().position().x > 2.0f; }, 120);
  w.engine.RunFrames(8);  // 0.15 s is 9 frames, the first of which has passed
  EXPECT_FLOAT_EQ(monster->transform().position().x, 3.0f);
}

// The input is Up, so what gets pulled is below and the hero must face down. Both checks come
// right after the input with no frame run, so the snapshot too must hold the new facing by then.
TEST(Glove, HeroFacesWhatItPullsBeforeAnythingHappens) {
  DungeonWorld w({"###", "#.#", "#@#", "#m#", "###"});
  w.Give(EquipType::Glove);
  w.player->DoActionWhenGetDirectionInput(Direction::Up);
  EXPECT_EQ(w.player->FaceDirection(), (engine::Vec2{0, -1}));
  EXPECT_EQ(w.player->playerData.back().direction, (engine::Vec2{0, -1}));
}

TEST(Glove, PullMovesHeroAndObjectTogetherInRealTime) {
  DungeonWorld w({"#.@m#"}, {.instant = false});
  w.Give(EquipType::Glove);
  engine::GameObject* monster = w.ObjectAt(3, 0, TagStrings::Monster);
  w.player->DoActionWhenGetDirectionInput(Direction::Left);
  w.engine.RunUntil([&] { return monster->transform().position().x < 3.0f; }, 120);
  // Measured in the middle of the move: had one of them started earlier or moved faster, the gap
  // would not be exactly one cell.
  const float gap = monster->transform().position().x - w.player->transform().position().x;
  EXPECT_FLOAT_EQ(gap, 1.0f);
  // Together with the frame that ended the wait these make twelve, after which both are one cell
  // further left.
  w.engine.RunFrames(11);  // 0.2 s is 12 frames
  EXPECT_FLOAT_EQ(monster->transform().position().x, 2.0f);
  EXPECT_FLOAT_EQ(w.player->transform().position().x, 1.0f);
}

TEST(Glove, FromAChairTheNextPullFails) {
  DungeonWorld w({"#.h@m#"});
  w.Give(EquipType::Glove);
  w.Act(Direction::Left);
  ASSERT_EQ(w.HeroCell(), (engine::Vec2{2, 0}));
  // The first pull put the hero on the chair at 2 and the monster at 3. Cell 1 is free and the
  // monster is right behind, yet this pull is refused and the count stays at 1.
  w.Act(Direction::Left);
  EXPECT_EQ(w.ActionCount(), 1);
  EXPECT_EQ(w.NotesText(), "Idle");
  EXPECT_EQ(Joined(w.Grid()), Joined({"#.@m.#"}));
}

TEST(Glove, NothingBehindAndABlockAheadTurnsTheHeroAndKeepsTheGlove) {
  DungeonWorld w({"#.B@.#"});
  w.Give(EquipType::Glove);
  w.Act(Direction::Left);
  EXPECT_EQ(w.player->FaceDirection(), (engine::Vec2{-1, 0}));
  // The walk fallback puts the glove away, but a mere turn must not.
  EXPECT_EQ(w.player->currentEquip, EquipType::Glove);
}

TEST(Glove, WalkFallbackWritesTheWalkFacingIntoTheSnapshot) {
  DungeonWorld w({"#...@#"});
  w.Give(EquipType::Glove);
  w.Act(Direction::Left);
  ASSERT_EQ(w.player->playerData.size(), 2u);
  // Entry 0 is the state before the walk, the one an undo returns to. Its facing is rewritten to
  // the direction of the walk, while its equipment is still the glove, although the walk itself is
  // made with bare hands.
  EXPECT_EQ(w.player->playerData[0].direction, (engine::Vec2{-1, 0}));
  EXPECT_EQ(w.player->playerData[0].equip, EquipType::Glove);
}

// The same grid is used three times so that the level name and the input are all that differ.
TEST(Glove, InThatLevelALargeMonsterOnTheRightAllowsOnlyLeft) {
  const std::vector<std::string> grid = {"######", "#.@LL#", "#..LL#", "######"};
  {
    DungeonWorld up(grid, {.levelName = "41"});
    up.Give(EquipType::Glove);
    up.Act(Direction::Up);
    EXPECT_EQ(up.NotesText(), "Idle");
    // The input was Up, but the hero looks down: the refusal comes before any turn towards the
    // wall.
    EXPECT_EQ(up.player->FaceDirection(), (engine::Vec2{0, -1}));
    EXPECT_EQ(up.ActionCount(), 0);
  }
  {
    DungeonWorld left(grid, {.levelName = "41"});
    left.Give(EquipType::Glove);
    left.Act(Direction::Left);
    // Left is still a normal pull in this level and is counted.
    EXPECT_EQ(left.Record(), "5L");
  }
  {
    DungeonWorld elsewhere(grid, {.levelName = "40"});
    elsewhere.Give(EquipType::Glove);
    elsewhere.Act(Direction::Up);  // nothing to pull, a wall ahead: the hero turns to it
    EXPECT_EQ(elsewhere.player->FaceDirection(), (engine::Vec2{0, 1}));
  }
}

}  // namespace
