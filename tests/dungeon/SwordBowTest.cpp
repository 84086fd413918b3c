// The sword strikes the neighbouring cell; the bow shoots the single arrow along the row.
#include <gtest/gtest.h>

#include "DungeonWorld.h"
#include "audio/GameAudioManager.h"
#include "core/TagStrings.h"
#include "dungeon/Arrow.h"
#include "dungeon/Monster.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/Player.h"
#include "dungeon/Trap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/GameManager.h"
#include "screens/EquipShortcutsManager.h"

namespace {

// Two tables of one-turn cases and a handful of single tests check what a direction does with the
// sword or the bow in hand. A case draws the grid before and after; RunCases builds a world from
// it, gives the weapon, plays one direction and compares grid, action record, equipment and notes.
// WeaponTables runs both tables in instant and in real time with the same expectations, so the two
// modes must agree. The single tests look at effects, sounds, counters and speed, which the tables
// leave out.
struct WeaponCase {
  const char* name;
  std::vector<std::string> before;
  EquipType equip;
  Direction direction;
  std::vector<std::string> after;
  const char* record;  // the action record afterwards: "" when nothing was counted
  // A strike leaves the sword in hand whether it kills or not, while a shot leaves Empty. A bow
  // blocked by the wall next to the hero stays in hand, since no arrow left it.
  EquipType inHandAfter;
  // Joined by commas in order, so a row fixes the sequence of the notes as well as which ones are
  // sent.
  const char* notes;
};

// The record is a digit for what was in hand and a letter for the direction: 2R is a sword strike
// to the right, 1R a bare-handed walk. Of the strikes only a kill is counted; a wall, trap, block,
// door or pickup leaves the record empty. With nothing or the goal in the next cell the sword is
// put away first and the turn becomes a walk, hence EquipSwitched:Empty ahead of the other notes.
const WeaponCase kSwordCases[] = {
    {"Monster", {"#@m.#"}, EquipType::Sword, Direction::Right, {"#@..#"}, "2R", EquipType::Sword, "Dead"},
    {"LargeMonster", {"#####", "#@LL#", "#.LL#", "#####"}, EquipType::Sword, Direction::Right,
     {"#####", "#@..#", "#...#", "#####"}, "2R", EquipType::Sword, "Dead"},
    {"Wall", {"#@.#"}, EquipType::Sword, Direction::Left, {"#@.#"}, "", EquipType::Sword, "Idle"},
    {"Trap", {"#@T#"}, EquipType::Sword, Direction::Right, {"#@T#"}, "", EquipType::Sword, "Idle"},
    {"Block", {"#@B.#"}, EquipType::Sword, Direction::Right, {"#@B.#"}, "", EquipType::Sword, "Idle"},
    {"Door", {"#@D.#"}, EquipType::Sword, Direction::Right, {"#@D.#"}, "", EquipType::Sword, "Idle"},
    {"Pickup", {"#@s.#"}, EquipType::Sword, Direction::Right, {"#@s.#"}, "", EquipType::Sword, "Idle"},
    {"NothingNextWalks", {"#@...#"}, EquipType::Sword, Direction::Right, {"#...@#"}, "1R", EquipType::Empty,
     "EquipSwitched:Empty,RealActionFinished,Idle"},
    {"GoalNextWalksOnIt", {"#@G#"}, EquipType::Sword, Direction::Right, {"#.G#"}, "1R", EquipType::Empty,
     "EquipSwitched:Empty,Goal,RealActionFinished"},
};

// The "a" behind the wall puts a bow in the level, without which the hero has no arrow at all, yet
// keeps it out of reach. "A" is where the arrow comes to rest: in the cell of the monster it
// killed, but one cell short of a wall, trap or block. In #@..T#a the trap is at column 4, so the
// arrow lies at 3. A large monster over columns 3 and 4 leaves it at 3, the nearer one. If the
// goal comes first in the row, the hero walks instead of shooting.
const WeaponCase kBowCases[] = {
    {"MonsterFourAway", {"#@...m#a"}, EquipType::Bow, Direction::Right, {"#@...A#a"}, "3R", EquipType::Empty,
     "ArrowShoot,Dead"},
    {"MonsterNextDoor", {"#@m.#a"}, EquipType::Bow, Direction::Right, {"#@A.#a"}, "3R", EquipType::Empty,
     "ArrowShoot,Dead"},
    {"LargeMonster", {"#####a", "#@.LL#", "#..LL#", "######"}, EquipType::Bow, Direction::Right,
     {"#####a", "#@.A.#", "#....#", "######"}, "3R", EquipType::Empty, "ArrowShoot,Dead"},
    {"WallNextDoor", {"#@.#a"}, EquipType::Bow, Direction::Left, {"#@.#a"}, "", EquipType::Bow, "Idle"},
    {"WallFar", {"#@...#a"}, EquipType::Bow, Direction::Right, {"#@..A#a"}, "3R", EquipType::Empty,
     "ArrowShoot,RealActionFinished,Idle"},
    {"TrapFar", {"#@..T#a"}, EquipType::Bow, Direction::Right, {"#@.AT#a"}, "3R", EquipType::Empty,
     "ArrowShoot,RealActionFinished,Idle"},
    {"BlockFar", {"#@.B.#a"}, EquipType::Bow, Direction::Right, {"#@AB.#a"}, "3R", EquipType::Empty,
     "ArrowShoot,RealActionFinished,Idle"},
    {"GoalWalks", {"#@..G#a"}, EquipType::Bow, Direction::Right, {"#...G#a"}, "1R", EquipType::Empty,
     "EquipSwitched:Empty,Goal,RealActionFinished"},
};

void RunCases(const WeaponCase* cases, std::size_t n, bool instant) {
  for (std::size_t i = 0; i < n; ++i) {
    const WeaponCase& c = cases[i];
    SCOPED_TRACE(c.name);
    DungeonWorld w(c.before, {.instant = instant});
    w.Give(c.equip);
    // A failed assertion returns from RunCases, so a weapon that could not be given ends the table
    // here instead of producing misleading mismatches below.
    ASSERT_EQ(w.player->currentEquip, c.equip);
    EXPECT_NE(w.Act(c.direction), "");
    EXPECT_EQ(Joined(w.Grid()), Joined(c.after));
    EXPECT_EQ(w.Record(), c.record);
    EXPECT_EQ(w.player->currentEquip, c.inHandAfter);
    EXPECT_EQ(w.NotesText(), c.notes);
    EXPECT_TRUE(w.SnapshotsConsistent());
  }
}

class WeaponTables : public testing::TestWithParam<bool> {};

TEST_P(WeaponTables, Sword) { RunCases(kSwordCases, std::size(kSwordCases), GetParam()); }
TEST_P(WeaponTables, Bow) { RunCases(kBowCases, std::size(kBowCases), GetParam()); }

INSTANTIATE_TEST_SUITE_P(Modes, WeaponTables, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Instant" : "RealTime"; });

// The monster is below the hero and (0, 1) points up: directions have y upwards while rows are
// counted downwards. The dead monster is hidden, not destroyed, so the pointer fetched before the
// strike can still be read after it.
TEST(Sword, StruckMonsterTurnsToTheHeroAndDiesWithItsEffects) {
  DungeonWorld w({"#.#", "#@#", "#m#", "###"});
  w.Give(EquipType::Sword);
  auto* monster = w.ObjectAt(1, 2, TagStrings::Monster)->GetComponent<Monster>();
  w.Act(Direction::Down);
  EXPECT_EQ(monster->direction, (engine::Vec2{0, 1}));
  EXPECT_FALSE(monster->isAlive);
  EXPECT_EQ(monster->gameObject().layer, engine::Layers::Hidden);
  EXPECT_TRUE(monster->spatterSpriteRenderer->visible);
  EXPECT_EQ(w.dieParticle->playCount, 1);
  EXPECT_EQ(w.dieParticle->transform().localScale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(w.audio->CountOf("SwordSlash"), 1);
  EXPECT_EQ(w.audio->CountOf("Hurt"), 1);
  EXPECT_EQ(w.audio->CountOf("Death"), 1);
  EXPECT_EQ(w.gm->MonsterCounts(), 0);
}

TEST(Sword, LargeMonsterDeathEffectIsTwiceTheSize) {
  DungeonWorld w({"#####", "#@LL#", "#.LL#", "#####"});
  w.Give(EquipType::Sword);
  w.Act(Direction::Right);
  EXPECT_EQ(w.dieParticle->transform().localScale, (engine::Vec3{2, 2, 1}));
}

TEST(Sword, KillingOneOfTwoMonstersEndsTheTurnWithOneSnapshot) {
  DungeonWorld w({"#@m.m#"});
  w.Give(EquipType::Sword);
  EXPECT_EQ(w.Act(Direction::Right), "State/GoInGame");
  EXPECT_EQ(w.gm->MonsterCounts(), 1);
  // One snapshot from the start and one from the strike; the steps within the turn must not add
  // their own.
  EXPECT_EQ(w.player->playerData.size(), 2u);
  EXPECT_EQ(Joined(w.Grid()), Joined({"#@..m#"}));
}

TEST(Sword, StrikeOnATrapMakesItFlareAndAnObjectShakeBackToItsCell) {
  DungeonWorld w({"#T@B#"}, {.instant = false});
  w.Give(EquipType::Sword);
  Trap* trap = w.ObjectAt(1, 0, TagStrings::Trap)->GetComponent<Trap>();
  w.Act(Direction::Left);
  EXPECT_EQ(trap->flareCount, 1);
  EXPECT_EQ(w.audio->CountOf("Trap"), 1);
  // A second strike while the flare still plays restarts it without a second sound.
  w.Act(Direction::Left);
  EXPECT_EQ(trap->flareCount, 2);
  EXPECT_EQ(w.audio->CountOf("Trap"), 1);

  // The block is struck, not pushed: once the turn is over it must stand exactly at x 3 again,
  // with nothing left of the shake. None of the three strikes in this test counts as an action.
  engine::GameObject* block = w.ObjectAt(3, 0, TagStrings::Pushable);
  w.Act(Direction::Right);
  EXPECT_EQ(block->transform().position(), (engine::Vec3{3, 0, 0}));
  EXPECT_EQ(w.ActionCount(), 0);
}

TEST(Bow, ShotLeavesTheHeroBareHandedWithoutTheArrowUntilItIsPickedUp) {
  DungeonWorld w({"#@...#a"});
  w.Give(EquipType::Bow);
  // The two choices are bare hands and the bow. After the shot the bow is still owned but cannot
  // be selected without its arrow, so the count drops to 1 until the arrow is picked up.
  ASSERT_EQ(w.player->currentEquipCounts, 2);
  w.Act(Direction::Right);
  EXPECT_FALSE(w.player->hasArrow);
  EXPECT_TRUE(w.player->hasBow);
  EXPECT_EQ(w.player->currentEquipCounts, 1);
  EXPECT_FALSE(w.player->SwitchEquip(EquipType::Bow));
  EXPECT_EQ(w.audio->CountOf("ReleaseArrow"), 1);

  w.Act(Direction::Right);  // walks onto the arrow
  EXPECT_EQ(w.NotesText(), "EquipGet:Bow,RealActionFinished,Idle");
  EXPECT_TRUE(w.player->hasArrow);
  // Getting the arrow back makes the bow selectable again but does not put it in hand.
  EXPECT_EQ(w.player->currentEquip, EquipType::Empty);
  EXPECT_EQ(w.player->currentEquipCounts, 2);
  EXPECT_EQ(w.bar->arrowDirection, (engine::Vec3{1, 0, 0}));  // the bar turns its arrow as it was shot
  EXPECT_EQ(Joined(w.Grid()), Joined({"#...@#a"}));
}

TEST(Bow, LevelWithoutABowHasNoArrowAndTheArrowStartsInTheQuiver) {
  {
    // The inner scope destroys this world before the next one is built.
    DungeonWorld none({"#@.#"});
    EXPECT_FALSE(none.player->arrow);
  }
  DungeonWorld bow({"#@.#a"});
  ASSERT_TRUE(bow.player->arrow);
  auto* arrow = bow.player->arrow->GetComponent<Arrow>();
  EXPECT_FALSE(arrow->isOnTheGround);
  EXPECT_EQ(arrow->gameObject().layer, engine::Layers::Hidden);
  EXPECT_EQ(arrow->arrowData.size(), 1u);  // it took part in the starting snapshot
}

TEST(Bow, ArrowFliesAtTwentyUnitsPerSecond) {
  DungeonWorld w({"#@....m#a"}, {.instant = false});
  w.Give(EquipType::Bow);
  // The input goes straight to the player, not through Act, which would play the turn to its end
  // before the flight could be measured.
  w.player->DoActionWhenGetDirectionInput(Direction::Right);
  w.engine.RunUntil([&] { return !w.player->hasArrow; }, 600);
  engine::GameObject* arrow = w.player->arrow.get();
  const float start = arrow->transform().position().x;
  w.engine.RunFrames(6);  // 0.1 s: two cells
  // The tolerance is about one frame of flight, 20 / 60 = 0.33. The monster stands 5 cells from
  // the hero, which leaves room for the 2 cells measured here.
  EXPECT_NEAR(arrow->transform().position().x - start, 2.0f, 0.34f);
}

}  // namespace
