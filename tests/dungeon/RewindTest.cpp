// Undo: every participant drops its newest snapshot and the hero rewinds to the one before.
#include <gtest/gtest.h>

#include "DungeonWorld.h"
#include "audio/GameAudioManager.h"
#include "core/TagStrings.h"
#include "dungeon/Arrow.h"
#include "dungeon/Door.h"
#include "dungeon/Monster.h"
#include "dungeon/Player.h"
#include "dungeon/Trap.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/GameManager.h"
#include "screens/EquipShortcutsManager.h"
#include "screens/PopUpInfo.h"

namespace {

using E = EquipType;

// The equipment has two uses: it is taken in hand before the action, and it is what the hero must
// hold again once that action is undone.
struct Step {
  E equip;  // taken in hand first (Empty: bare hands)
  Direction direction;
};

// Every step must be one that counts as an action, because the test expects the action count to
// equal the number of steps. A refused move would fail the case before its first undo.
struct UndoCase {
  const char* name;
  std::vector<std::string> grid;
  std::vector<E> held;
  std::vector<Step> steps;
};

// Every case plays its steps and then undoes them one by one: after each undo the world must look as
// it did before the undone step, and every list must hold action count + 1 snapshots.
const UndoCase kUndoCases[] = {
    {"Walks", {"#@..#", "#...#", "#####"}, {}, {{E::Empty, Direction::Right}, {E::Empty, Direction::Down}}},
    {"TrapDeath", {"#@.T#"}, {}, {{E::Empty, Direction::Right}}},
    {"Stairs", {"#@.S.S.#"}, {}, {{E::Empty, Direction::Right}, {E::Empty, Direction::Right}}},
    {"Goal", {"#@..G#"}, {}, {{E::Empty, Direction::Right}}},
    {"SwordKill", {"#@m.m#"}, {E::Sword}, {{E::Sword, Direction::Right}}},
    {"LastKillOpensDoor", {"#@mD.#"}, {E::Sword}, {{E::Sword, Direction::Right}, {E::Empty, Direction::Right}}},
    {"ShotAndArrowPickup", {"#@..m#a"}, {E::Bow}, {{E::Bow, Direction::Right}, {E::Empty, Direction::Right}}},
    {"ShotIntoWall", {"#@...#a"}, {E::Bow}, {{E::Bow, Direction::Right}, {E::Empty, Direction::Right}}},
    {"DashAndPush", {"#@..B.#"}, {E::Shield}, {{E::Shield, Direction::Right}}},
    {"PushOntoTrap", {"#@mT#"}, {E::Shield}, {{E::Shield, Direction::Right}}},
    {"PushPickup", {"#@w.#"}, {E::Shield}, {{E::Shield, Direction::Right}}},
    {"Pull", {"#.h@m#"}, {E::Glove}, {{E::Glove, Direction::Left}}},
    {"LargeMonsterPullOntoTrap", {"######", "#.@LL#", "#.TLL#", "######"}, {E::Glove}, {{E::Glove, Direction::Left}}},
    {"Pickups", {"#@.s.w.#"}, {}, {{E::Empty, Direction::Right}, {E::Empty, Direction::Right}}},
};

// The parameter picks instant or real-time mode, so the same table checks that both leave the same
// world behind.
class UndoTable : public testing::TestWithParam<bool> {};

TEST_P(UndoTable, EveryUndoRestoresTheWorldBeforeTheUndoneAction) {
  for (const UndoCase& c : kUndoCases) {
    SCOPED_TRACE(c.name);
    DungeonWorld w(c.grid, {.instant = GetParam()});
    // False keeps the hands as they are; each step makes its own switch.
    for (E e : c.held) w.Give(e, false);
    std::vector<std::string> before;
    for (const Step& s : c.steps) {
      if (s.equip != w.player->currentEquip) {
        ASSERT_TRUE(w.player->SwitchEquip(s.equip));
      }
      // Taken after the switch and right before the action, since this is the moment the undo must
      // return to.
      before.push_back(Joined(w.Grid()));
      ASSERT_NE(w.Act(s.direction), "");
    }
    ASSERT_EQ(w.ActionCount(), static_cast<int>(c.steps.size()));
    // Counts down with an unsigned index: the test happens before the decrement, so two steps give
    // i = 1 and then 0, and the loop ends without using a wrapped value.
    for (std::size_t i = c.steps.size(); i-- > 0;) {
      ASSERT_EQ(w.Undo(), "FINISHED");
      EXPECT_EQ(Joined(w.Grid()), before[i]);
      // Once step i is undone, the steps 0 to i - 1 remain, which makes i actions.
      EXPECT_EQ(w.ActionCount(), static_cast<int>(i));
      EXPECT_TRUE(w.SnapshotsConsistent());
      EXPECT_TRUE(w.AllMatchLastSnapshot());
      // In LastKillOpensDoor, undoing the walk leaves bare hands and undoing the kill then brings
      // back the sword.
      EXPECT_EQ(w.player->currentEquip, c.steps[i].equip);
      EXPECT_FALSE(w.player->isOnRewind);
    }
    EXPECT_EQ(w.Record(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, UndoTable, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Instant" : "RealTime"; });

TEST(Rewind, AfterATrapDeathTheHeroIsShownAndTheTrapDoesNotFlare) {
  DungeonWorld w({"#@.T#"}, {.instant = false});
  w.Act(Direction::Right);
  Trap* trap = w.ObjectAt(3, 0, TagStrings::Trap)->GetComponent<Trap>();
  const int flares = trap->flareCount;
  // Calls the game manager directly so that the checks below see the state before another frame
  // has run.
  w.gm->Undo();
  EXPECT_TRUE(w.player->spriteRenderer->visible);  // at once
  EXPECT_EQ(w.player->gameObject().layer, engine::Layers::Default);
  EXPECT_TRUE(trap->animator->IsInState("Idle"));
  // The rewind starts with the hero on the trap's cell, so triggers are off until it ends. With
  // them on, the hero shown again there could set off the trap a second time.
  EXPECT_FALSE(trap->isTriggerEnable);
  w.engine.RunUntil([&] { return !w.player->isOnRewind; }, 60);
  EXPECT_EQ(trap->flareCount, flares);
  EXPECT_TRUE(trap->isTriggerEnable);
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{1, 0}));
  EXPECT_EQ(w.audio->CountOf("Undo"), 1);
}

TEST(Rewind, SlideBackTakesATenthOfASecondAndAFrame) {
  DungeonWorld w({"#@...#"}, {.instant = false});
  w.Act(Direction::Right);
  w.gm->Undo();
  // The position is already back after these six frames, but the rewind flag drops one frame
  // later. Code that waits for the end of an undo must watch the flag, not the position.
  w.engine.RunFrames(6);  // 0.1 s
  EXPECT_FLOAT_EQ(w.player->transform().position().x, 1.0f);
  EXPECT_TRUE(w.player->isOnRewind);
  w.engine.RunFrames(1);
  EXPECT_FALSE(w.player->isOnRewind);
  EXPECT_EQ(w.NotesText(), "RealActionFinished,Idle,UndoFinished");
}

// The walk goes from cell 1 to the stairs at 3 and comes out at 7. The way back must not cross the
// cells between the two stairs.
TEST(Rewind, AfterStairsTheHeroJumpsToTheStairsItEnteredAndSlidesFromThere) {
  DungeonWorld w({"#@.S...S.#"}, {.instant = false});
  w.Act(Direction::Right);
  ASSERT_EQ(w.HeroCell(), (engine::Vec2{7, 0}));
  w.gm->Undo();
  w.engine.Frame();
  // A direct slide from 7 to 1 would still be well to the right of 3 after one frame, so this
  // shows that the jump comes first.
  EXPECT_LE(w.player->transform().position().x, 3.0f);
  w.engine.RunUntil([&] { return !w.player->isOnRewind; }, 60);
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{1, 0}));
}

TEST(Rewind, SwordKillUndoRevivesTheMonsterFacingAsBefore) {
  DungeonWorld w({"#@m.m#"});
  w.Give(E::Sword);
  auto* monster = w.ObjectAt(2, 0, TagStrings::Monster)->GetComponent<Monster>();
  // Read before the kill, because the undo has to bring back this facing along with the life.
  const engine::Vec2 facing = monster->direction;
  w.Act(Direction::Right);
  ASSERT_FALSE(monster->isAlive);
  w.Undo();
  EXPECT_EQ(w.NotesText(), "Recovered,UndoFinished");
  EXPECT_TRUE(monster->isAlive);
  EXPECT_EQ(monster->direction, facing);
  EXPECT_FALSE(monster->spatterSpriteRenderer->visible);
  EXPECT_EQ(monster->gameObject().layer, engine::Layers::Default);
  // The kill lowered the count; left at 1, it would no longer match the two living monsters.
  EXPECT_EQ(w.gm->MonsterCounts(), 2);
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{1, 0}));
}

TEST(Rewind, UndoOfTheLastKillClosesTheDoorAtOnce) {
  DungeonWorld w({"#@mD.#"});
  w.Give(E::Sword);
  w.Act(Direction::Right);
  Door* door = w.ObjectAt(3, 0, TagStrings::Door)->GetComponent<Door>();
  ASSERT_TRUE(door->isUnlocked);
  // No frame runs between this call and the checks: unlike the opening, the closing has no shake
  // to wait for.
  w.gm->Undo();
  EXPECT_FALSE(door->isUnlocked);
  EXPECT_EQ(door->gameObject().layer, engine::Layers::Default);
  EXPECT_TRUE(door->spriteRenderer->visible);
}

// An undo restores more than the cell. The dash from 1 to 3 is taken back, the shield stays in
// hand, and the equipment bar must show the same choice after exactly one update, with no pop-up.
TEST(Rewind, DashUndoReturnsWithTheShieldFacingTheDash) {
  DungeonWorld w({"#@...#"});
  w.Give(E::Shield);
  w.Act(Direction::Right);
  w.Undo();
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{1, 0}));
  EXPECT_EQ(w.player->FaceDirection(), (engine::Vec2{1, 0}));
  EXPECT_EQ(w.player->currentEquip, E::Shield);
  EXPECT_EQ(w.bar->chosen, E::Shield);
  EXPECT_EQ(w.bar->undoUpdates, 1);
  EXPECT_FALSE(w.popUp->isShown);
}

// The arrow goes from the hero to the ground and back to the hero. The first undo puts it on the
// ground again, and the second returns it to the hero and hides its object.
TEST(Rewind, ShotThenPickupThenTwoUndos) {
  DungeonWorld w({"#@...#a"});
  w.Give(E::Bow);
  w.Act(Direction::Right);
  w.Act(Direction::Right);
  auto* arrow = w.player->arrow->GetComponent<Arrow>();
  ASSERT_FALSE(arrow->isOnTheGround);
  w.Undo();
  EXPECT_TRUE(arrow->isOnTheGround);
  EXPECT_FALSE(w.player->hasArrow);
  w.Undo();
  EXPECT_FALSE(arrow->isOnTheGround);
  EXPECT_EQ(arrow->gameObject().layer, engine::Layers::Hidden);
  EXPECT_EQ(w.player->currentEquip, E::Bow);
  EXPECT_TRUE(w.player->hasArrow);
  EXPECT_EQ(w.player->currentEquipCounts, 2);
}

TEST(Rewind, SwitchBeforeAnActionIsWhatTheUndoReturnsTo) {
  DungeonWorld w({"#@...#"});
  w.Give(E::Sword);
  // The sword was in hand earlier, but the undo returns to the moment right before the walk, when
  // the hands were bare. The sword is still owned.
  ASSERT_TRUE(w.player->SwitchEquip(E::Empty));
  w.Act(Direction::Right);
  w.Undo();
  EXPECT_EQ(w.player->currentEquip, E::Empty);
  EXPECT_TRUE(w.player->hasSword);
}

TEST(Rewind, EveryTrapShowsIdleAfterAnyUndo) {
  DungeonWorld w({"#T@.T#"});
  w.Give(E::Sword);
  // This action adds no snapshot, so the single undo below takes back the walk to the right. The
  // left trap's flare belongs to no undone action and must be cleared all the same.
  w.Act(Direction::Left);  // flare the left trap (not counted)
  w.player->SwitchEquip(E::Empty);
  w.Act(Direction::Right);  // walk onto the right trap
  Trap* left = w.ObjectAt(1, 0, TagStrings::Trap)->GetComponent<Trap>();
  Trap* right = w.ObjectAt(4, 0, TagStrings::Trap)->GetComponent<Trap>();
  w.Undo();
  EXPECT_TRUE(left->animator->IsInState("Idle"));
  EXPECT_TRUE(right->animator->IsInState("Idle"));
}

}  // namespace
