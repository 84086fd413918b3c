// The bare-handed walk: where it ends, what it counts, and how it ends, in instant and in real time.
#include <gtest/gtest.h>

#include "DungeonWorld.h"
#include "audio/GameAudioManager.h"
#include "core/TagStrings.h"
#include "dungeon/Monster.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/Player.h"
#include "dungeon/Trap.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/GameManager.h"

namespace {

// Walks with bare hands are checked from a table and by single tests. A table row gives the grid
// before and after, whether the turn counted, the notes and the ending that Act returns, and
// WalkTable plays it in both modes. Some single tests play several turns in one world, where state
// carries over from one to the next; others drive the engine by frames where timing matters. World
// positions have y upwards, so a grid row is the negated y.
struct WalkCase {
  const char* name;
  std::vector<std::string> before;
  Direction direction;
  std::vector<std::string> after;
  // False when the hero could not leave the cell: such a turn adds nothing to the action count.
  bool counted;
  const char* notes;
  const char* ending;
};

// The walk runs to the first thing in its way. Walls, monsters, closed doors and blocks stop the
// hero one cell short; a chair, trap, stairs, goal or pickup is entered. In #@.S..S.# the stairs
// at 3 carry the hero to those at 6. Idle is the last note when the hero can act again, so it is
// missing after the trap and the goal. In those two rows the grid afterwards shows the trap or the
// goal and no hero.
const WalkCase kWalkCases[] = {
    {"WallThreeAway", {"#@..#"}, Direction::Right, {"#..@#"}, true, "RealActionFinished,Idle", "State/GoInGame"},
    {"WallNextDoor", {"#@..#"}, Direction::Left, {"#@..#"}, false, "Idle", "State/GoInGame"},
    {"MonsterNextDoor", {"#@m.#"}, Direction::Right, {"#@m.#"}, false, "Idle", "State/GoInGame"},
    {"StopsBeforeMonster", {"#@..m#"}, Direction::Right, {"#..@m#"}, true, "RealActionFinished,Idle", "State/GoInGame"},
    {"StopsBeforeDoor", {"#@..D.#"}, Direction::Right, {"#..@D.#"}, true, "RealActionFinished,Idle", "State/GoInGame"},
    {"StopsBeforeBlock", {"#@.B.#"}, Direction::Right, {"#.@B.#"}, true, "RealActionFinished,Idle", "State/GoInGame"},
    {"StopsBeforeLargeMonster",
     {"######", "#@.LL#", "#..LL#", "######"},
     Direction::Right,
     {"######", "#.@LL#", "#..LL#", "######"},
     true, "RealActionFinished,Idle", "State/GoInGame"},
    {"EndsOnChair", {"#@..h.#"}, Direction::Right, {"#...@.#"}, true, "RealActionFinished,Idle", "State/GoInGame"},
    {"DiesOnTrap", {"#@..T.#"}, Direction::Right, {"#...T.#"}, true, "Trap,RealActionFinished", "State/GoFailed"},
    {"CarriedByStairs", {"#@.S..S.#"}, Direction::Right, {"#..S..@.#"}, true, "RealActionFinished,Idle", "State/GoInGame"},
    {"ReachesGoal", {"#@..G#"}, Direction::Right, {"#...G#"}, true, "Goal,RealActionFinished", "State/GoLevelClearedTween"},
    {"PicksUpSword", {"#@.w.#"}, Direction::Right, {"#..@.#"}, true, "EquipGet:Sword,RealActionFinished,Idle", "State/GoInGame"},
    {"PicksUpBow", {"#.a.@#"}, Direction::Left, {"#.@..#"}, true, "EquipGet:Bow,RealActionFinished,Idle", "State/GoInGame"},
    {"WalksDown", {"#", "@", ".", ".", "#"}, Direction::Down, {"#", ".", ".", "@", "#"}, true, "RealActionFinished,Idle", "State/GoInGame"},
};

class WalkTable : public testing::TestWithParam<bool> {};

TEST_P(WalkTable, EveryFirstObjectDecidesTheEnd) {
  for (const WalkCase& c : kWalkCases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each row keeps the counts, notes and snapshots of one case out of the
    // next.
    DungeonWorld w(c.before, {.instant = GetParam()});
    EXPECT_EQ(w.Act(c.direction), c.ending);
    EXPECT_EQ(Joined(w.Grid()), Joined(c.after));
    EXPECT_EQ(w.ActionCount(), c.counted ? 1 : 0);
    EXPECT_EQ(w.NotesText(), c.notes);
    EXPECT_TRUE(w.SnapshotsConsistent());
  }
}

// Both modes share one set of expectations: instant play may shorten the motion but must not
// change the result.
INSTANTIATE_TEST_SUITE_P(Modes, WalkTable, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Instant" : "RealTime"; });

TEST(Walk, RecordsAWalkAsEmptyHandsAndDirection) {
  DungeonWorld w({"#@..#"});
  w.Act(Direction::Right);
  EXPECT_EQ(w.Record(), "1R");
}

// A blocked turn adds no snapshot, so the starting one is still alone, but its direction is
// overwritten with the new facing.
TEST(Walk, BlockedWalkTurnsTheHeroAndKeepsTheFacingInTheNewestSnapshot) {
  DungeonWorld w({"#@m.#"});
  w.Act(Direction::Right);
  EXPECT_EQ(w.player->FaceDirection(), (engine::Vec2{1, 0}));
  EXPECT_EQ(w.player->playerData.back().direction, (engine::Vec2{1, 0}));
  EXPECT_EQ(w.player->playerData.size(), 1u);
}

TEST(Walk, PassesThroughDeadMonstersAndOpenDoors) {
  DungeonWorld w({"#@.m.D..#"});
  w.Act(Direction::Right);  // next to the monster
  w.Give(EquipType::Sword);
  ASSERT_EQ(w.Act(Direction::Right), "State/GoInGame");  // strike; the last monster opens the door
  EXPECT_EQ(Joined(w.Grid()), Joined({"#.@.._..#"}));
  // The sword stays in hand after the kill, so it is put away for a plain walk. From 2 the hero
  // passes the dead monster at 3 and the open door at 5, and stops at 7 before the wall.
  w.player->SwitchEquip(EquipType::Empty);
  w.Act(Direction::Right);
  EXPECT_EQ(Joined(w.Grid()), Joined({"#...._.@#"}));
}

// The chair at 3 ends the first walk but must not end the second one at distance zero; that one
// runs on to 5, before the wall at 6. The chair shows in the grid again once the hero has left it.
TEST(Walk, StandingOnAChairTheNextWalkIgnoresIt) {
  DungeonWorld w({"#@.h..#"});
  w.Act(Direction::Right);
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{3, 0}));
  EXPECT_EQ(w.Act(Direction::Right), "State/GoInGame");
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{5, 0}));
  EXPECT_EQ(Joined(w.Grid()), Joined({"#..h.@#"}));
}

// The first walk enters the stairs at 3 and comes out at 6. The second starts on stairs and must
// ignore them, ending at 7 beside the wall. A carry belongs to the walk that led to it, so three
// walks make three actions.
TEST(Walk, LeavingStairsDoesNotCarryTheHeroBack) {
  DungeonWorld w({"#@.S..S.#"});
  w.Act(Direction::Right);
  ASSERT_EQ(w.HeroCell(), (engine::Vec2{6, 0}));
  w.Act(Direction::Right);
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{7, 0}));
  w.Act(Direction::Left);  // back over the stairs it arrived on: they are the first object now
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{3, 0}));
  EXPECT_EQ(w.ActionCount(), 3);
}

TEST(Walk, StairsCarryToTheNearerOfTwoOthers) {
  DungeonWorld w({"#S.@S..S#"});
  w.Act(Direction::Right);
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{1, 0}));  // 3 away, not 7 away
}

// The dead hero is hidden, not removed: the sprite is off and the object is on the Hidden layer,
// so both can still be read here. The counts of 1 also catch an effect or sound that is started
// twice.
TEST(Walk, TrapDeathShakesHidesAndPlaysTheDeathEffect) {
  DungeonWorld w({"#@.T#"});
  w.Act(Direction::Right);
  EXPECT_FALSE(w.player->spriteRenderer->visible);
  EXPECT_EQ(w.player->gameObject().layer, engine::Layers::Hidden);
  EXPECT_EQ(w.dieParticle->playCount, 1);
  EXPECT_EQ(w.gm->cameraShakeCount, 1);
  EXPECT_EQ(w.audio->CountOf("Hurt"), 1);
  EXPECT_EQ(w.audio->CountOf("Death"), 1);
  // The trap flared as the hero arrived.
  EXPECT_EQ(w.ObjectAt(3, 0, TagStrings::Trap)->GetComponent<Trap>()->flareCount, 1);
  EXPECT_EQ(w.audio->CountOf("Trap"), 1);
}

TEST(Walk, FootstepsAndDustRunOnlyWhileWalking) {
  DungeonWorld w({"#@...#"});
  w.Act(Direction::Right);
  EXPECT_EQ(w.audio->CountOf("Footsteps"), 1);
  // The name with a leading minus records the stop, so one start must be matched by one stop.
  EXPECT_EQ(w.audio->CountOf("-Footsteps"), 1);
  EXPECT_FALSE(w.audio->footstepsPlaying);
  EXPECT_EQ(w.player->dustPS->playCount, 1);
  EXPECT_FALSE(w.player->dustPS->IsPlaying());
}

TEST(Walk, WalkTakesDistanceOverEightUnitsPerSecondInRealTime) {
  DungeonWorld w({"#@.....#"}, {.instant = false});  // 5 cells: 0.625 s
  w.player->DoActionWhenGetDirectionInput(Direction::Right);
  // By now the hero has covered 0.6167 * 8 = 4.93 of the 5 cells, which puts x at 5.93.
  w.engine.RunFrames(37);  // 0.6167 s
  EXPECT_LT(w.player->transform().position().x, 6.0f);
  w.engine.RunFrames(1);  // 0.6333 s
  // At full speed this frame would reach 5.07 cells, x 6.07; the exact 6 shows that the last step
  // is cut to the target.
  EXPECT_FLOAT_EQ(w.player->transform().position().x, 6.0f);
}

struct ExitCase {
  ExitDirection exit;
  std::vector<engine::Vec2> path;  // cells after the goal cell, as (x, row)
};

// The goal is at column 4 of row 2 with open cells around it. RightUp goes right to column 5, up
// to row 1 and back left to column 4; RightDown mirrors this through row 3.
TEST(Walk, GoalWithAnExitDirectionWalksThreeMoreCellsBeforeFading) {
  const ExitCase cases[] = {
      {ExitDirection::RightUp, {{5, 2}, {5, 1}, {4, 1}}},
      {ExitDirection::RightDown, {{5, 2}, {5, 3}, {4, 3}}},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(ExitDirectionName(c.exit));
    DungeonWorld w({"      ", "      ", "#@..G ", "      ", "      "}, {.exit = c.exit});
    std::vector<engine::Vec2> cells;
    w.player->DoActionWhenGetDirectionInput(Direction::Right);
    engine::Vec2 last = w.HeroCell();
    w.engine.RunUntil(
        [&] {
          const engine::Vec2 p = w.player->transform().position().xy();
          const engine::Vec2 cell = w.HeroCell();
          // A cell is recorded only when the hero is on its centre, so passing between cells is
          // not taken for an arrival, and comparing with last keeps a hero who stands still from
          // being recorded again.
          if (std::abs(p.x - cell.x) < 1e-4f && std::abs(-p.y - cell.y) < 1e-4f && !(cell == last)) {
            cells.push_back(cell);
            last = cell;
          }
          // The second note is RealActionFinished, sent after the exit walk and the fade.
          return w.Notes().size() >= 2;
        },
        3000);
    // The goal and three exit cells. This has to stop the test: with fewer than 3 cells the
    // unsigned cells.size() - 3 below would wrap around.
    ASSERT_GE(cells.size(), 4u);
    EXPECT_EQ(cells[0], (engine::Vec2{4, 2}));  // the goal
    for (std::size_t i = 0; i < c.path.size(); ++i) EXPECT_EQ(cells[cells.size() - 3 + i], c.path[i]);
    EXPECT_EQ(w.NotesText(), "Goal,RealActionFinished");
    EXPECT_FALSE(w.player->spriteRenderer->visible);
    // The hero is hidden by the visible flag alone; the fade must not leave a changed colour
    // behind on the sprite.
    EXPECT_EQ(w.player->spriteRenderer->color, engine::Color::White());
  }
}

TEST(Walk, FinalLevelGoalPlaysTheEndingInRealTime) {
  DungeonWorld w({"#@..G#"}, {.levelType = LevelType::Final, .instant = false});
  w.player->DoActionWhenGetDirectionInput(Direction::Right);
  // 3 cells at 8 units/s, 0.5 s, then the victory animation and 2 s.
  w.engine.RunFrames(60);
  // Three cells take 0.375 s and the pause brings that to 0.875 s, so after 60 frames (1 s) the
  // hero faces down in the victory animation while nothing has been reported yet.
  EXPECT_TRUE(w.Notes().empty());
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{4, 0}));
  EXPECT_EQ(w.player->FaceDirection(), (engine::Vec2{0, -1}));
  EXPECT_TRUE(w.player->animator->IsInState("Victory"));
  EXPECT_EQ(w.audio->CountOf("Victory"), 1);
  EXPECT_EQ(w.audio->CountOf("Footsteps"), 0);
  // This makes 180 frames, 3 s in all, past the 2.875 s at which the 2 s wait runs out.
  w.engine.RunFrames(120);
  EXPECT_EQ(w.NotesText(), "Goal,RealActionFinished");
  EXPECT_TRUE(w.player->spriteRenderer->visible);  // the ending keeps the hero on screen
}

TEST(Walk, MonsterTurnsToTheHeroThatComesUpToIt) {
  DungeonWorld w({"#@...m#"});
  auto* monster = w.ObjectAt(5, 0, TagStrings::Monster)->GetComponent<Monster>();
  // It starts facing down, so the (-1, 0) below, left towards the hero at column 4, can only come
  // from this walk.
  ASSERT_EQ(monster->direction, (engine::Vec2{0, -1}));
  w.Act(Direction::Right);
  EXPECT_EQ(monster->direction, (engine::Vec2{-1, 0}));
}

// The value 7 is cast to a Direction that the walk does not accept. The turn ends like a blocked
// one: back in the game, with Idle as its single note and no action counted.
TEST(Walk, NotADirectionIsRefused) {
  DungeonWorld w({"#@..#"});
  EXPECT_EQ(w.Act(static_cast<Direction>(7)), "State/GoInGame");
  EXPECT_EQ(w.ActionCount(), 0);
  EXPECT_EQ(w.NotesText(), "Idle");
}

}  // namespace
