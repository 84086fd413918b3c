// Doors, traps, stairs and the decorations.
#include <gtest/gtest.h>

#include <set>

#include "DungeonWorld.h"
#include "audio/GameAudioManager.h"
#include "core/PlatformManager.h"
#include "core/TagStrings.h"
#include "dungeon/AnimateTextureOffset.h"
#include "dungeon/CoverMonster.h"
#include "dungeon/Door.h"
#include "dungeon/LightSource.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/Player.h"
#include "dungeon/Portal.h"
#include "dungeon/Torch.h"
#include "dungeon/Trap.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/GameManager.h"

namespace {

// Real-time mode is needed because the shake takes frames. The grid holds one monster, so a single
// sword hit sets the door off: isOpening turns true first, and isUnlocked follows when the shake
// is done.
TEST(Door, LastMonsterDeathOpensTheDoorAfterHalfASecondShake) {
  DungeonWorld w({"#@mD.#"}, {.instant = false});
  w.Give(EquipType::Sword);
  Door* door = w.ObjectAt(3, 0, TagStrings::Door)->GetComponent<Door>();
  w.player->DoActionWhenGetDirectionInput(Direction::Right);
  // Stops on the frame where the opening begins, so the frames below are counted from there and
  // not from the input. 600 frames cap the wait at ten seconds.
  w.engine.RunUntil([&] { return door->isOpening; }, 600);
  // At 60 frames a second this is about 0.483 s, one frame short of the half second, so the door
  // must still be locked.
  w.engine.RunFrames(29);
  EXPECT_FALSE(door->isUnlocked);
  w.engine.RunFrames(1);  // 0.5 s
  EXPECT_TRUE(door->isUnlocked);
  EXPECT_EQ(door->gameObject().layer, engine::Layers::Hidden);
  EXPECT_FALSE(door->spriteRenderer->visible);
  EXPECT_EQ(w.doorDust->playCount, 1);
  EXPECT_EQ(w.audio->CountOf("DoorOpen"), 1);
  // The switch made by Give is still in the list because the action was started directly on the
  // player. In the next test, where Act starts it, the list begins with Dead.
  EXPECT_EQ(w.NotesText(), "EquipSwitched:Sword,Dead,DoorOpened");
  EXPECT_EQ(w.player->playerData.size(), 2u);  // one snapshot for the action
  // The sprite's shake is over and the door's cell can be walked through.
  EXPECT_EQ(door->gameObject().transform().children().front()->transform().localPosition, (engine::Vec3{}));
  // Bare hands turn the next input into a walk. From cell 1 the hero crosses the dead monster's
  // cell 2 and the door's cell 3, then stops at 4 before the wall. A door that still blocked would
  // hold it at 2.
  w.player->SwitchEquip(EquipType::Empty);
  w.Act(Direction::Right);
  EXPECT_EQ(w.HeroCell(), (engine::Vec2{4, 0}));
}

// Each of the three doors reports its opening, yet the turn may be closed once. The player's list
// therefore grows from one snapshot to two; closing the turn once per door would make it four.
TEST(Door, SeveralDoorsEndTheTurnOnceWithOneSnapshot) {
  DungeonWorld w({"#D@mD.D#"});
  w.Give(EquipType::Sword);
  w.Act(Direction::Right);
  EXPECT_EQ(w.NotesText(), "Dead,DoorOpened,DoorOpened,DoorOpened");
  EXPECT_EQ(w.player->playerData.size(), 2u);
  EXPECT_TRUE(w.SnapshotsConsistent());
  EXPECT_EQ(Joined(w.Grid()), Joined({"#_@._._#"}));
}

// With no door there is no opening to wait for, so the kill itself has to bring the turn to its
// end and leave the snapshot lists in step.
TEST(Door, LevelWithoutADoorStillEndsTheTurnOfTheLastKill) {
  DungeonWorld w({"#@m.#"});
  w.Give(EquipType::Sword);
  EXPECT_EQ(w.Act(Direction::Right), "State/GoInGame");
  EXPECT_TRUE(w.SnapshotsConsistent());
}

TEST(Trap, ContactFlaresOnlyForTheHeroAndMonstersWhileEnabled) {
  {
    DungeonWorld w({"#@B.T#"});
    Trap* trap = w.ObjectAt(4, 0, TagStrings::Trap)->GetComponent<Trap>();
    w.Give(EquipType::Shield);
    w.Act(Direction::Right);  // the block slides next to the trap: not onto it
    EXPECT_EQ(trap->flareCount, 0);
  }
  // The same push runs twice and differs in the switch alone, so the flare count shows its effect.
  // The switch is set on the class and not on one trap; the last round leaves it at true.
  for (bool enabled : {false, true}) {
    DungeonWorld w({"#@mT#"});
    Trap* trap = w.ObjectAt(3, 0, TagStrings::Trap)->GetComponent<Trap>();
    Trap::EnableTriggerAction(enabled);
    w.Give(EquipType::Shield);
    w.Act(Direction::Right);  // the monster is pushed onto it and dies
    EXPECT_EQ(trap->flareCount, enabled ? 1 : 0);
  }
}

TEST(Trap, TriggerReachesOnlyItsTarget) {
  DungeonWorld w({"#T@T#"});
  Trap* left = w.ObjectAt(1, 0, TagStrings::Trap)->GetComponent<Trap>();
  Trap* right = w.ObjectAt(3, 0, TagStrings::Trap)->GetComponent<Trap>();
  // The call goes to the class and the target is passed in, so the left trap shows that a trap
  // which is not the target stays quiet.
  Trap::TriggerAction(&right->gameObject());
  EXPECT_EQ(left->flareCount, 0);
  EXPECT_EQ(right->flareCount, 1);
  EXPECT_TRUE(right->animator->IsInState("Fire"));
  // Unlike the trigger, the reset takes no target.
  Trap::ResetAction();
  EXPECT_TRUE(right->animator->IsInState("Idle"));
}

// The hero enters at cell 3 and comes out at cell 6. The effect belongs to the stairs it arrives
// on, so the entry's count stays 0, and the whole passage makes one sound.
TEST(Portal, ArrivalStairsPlayTheirExitEffect) {
  DungeonWorld w({"#@.S..S.#"});
  Portal* entry = w.ObjectAt(3, 0, TagStrings::Stairs)->GetComponent<Portal>();
  Portal* exit = w.ObjectAt(6, 0, TagStrings::Stairs)->GetComponent<Portal>();
  w.Act(Direction::Right);
  EXPECT_EQ(entry->portalExitParticle->playCount, 0);
  EXPECT_EQ(exit->portalExitParticle->playCount, 1);
  EXPECT_EQ(w.audio->CountOf("Transfer"), 1);
}

TEST(Decorations, StartTheirFireWithinASecondOutOfStep) {
  engine::Engine e;
  auto& torchObject = e.scene().CreateGameObject("Torch");
  torchObject.AddComponent<engine::Animator>(engine::AnimatorController::Parse(
      R"({"states":[{"name":"Still","loop":true},{"name":"Fire","loop":true}]})", "torch"));
  auto& torch = torchObject.AddComponent<Torch>();
  // One second is 60 frames, and one more covers the start, so the longest delay has run out. Fire
  // loops, so the check holds however early it began.
  e.RunFrames(61);
  EXPECT_TRUE(torch.animator->IsInState("Fire"));
}

TEST(Decorations, LightSourceTurnsAQuarterClockwiseEveryStep) {
  engine::Engine e(3);
  auto& go = e.scene().CreateGameObject("Light");
  go.AddComponent<LightSource>();
  // Wait for the first turn, then each turn comes 0.15 s (9 frames) plus one frame later.
  ASSERT_TRUE(e.RunUntil([&] { return go.transform().localEulerAngles.z != 0.0f; }, 120));
  EXPECT_FLOAT_EQ(go.transform().localEulerAngles.z, -90.0f);
  // Nine frames after a turn the angle must be unchanged; the tenth brings the next one. The angle
  // keeps adding up, from -90 to -180, with clockwise as negative z.
  e.RunFrames(9);
  EXPECT_FLOAT_EQ(go.transform().localEulerAngles.z, -90.0f);
  e.RunFrames(1);
  EXPECT_FLOAT_EQ(go.transform().localEulerAngles.z, -180.0f);
}

// The next offset is current + speed * dt. Going left, a sum that reaches -1 starts over at 0:
// -0.9 - 0.05 stays -0.95, while -0.9 - 0.1 gives 0. Going right, 0.9 + 0.5 stays 1.4.
TEST(Decorations, TextureOffsetWrapsOnlyForALeftwardScroll) {
  struct Case {
    float current, speed, dt, expected;
  };
  const Case cases[] = {{0.0f, 0.5f, 1.0f, 0.5f},  {0.9f, 0.5f, 1.0f, 1.4f},   {-0.9f, -0.5f, 0.1f, -0.95f},
                        {-0.9f, -0.5f, 0.2f, 0.0f}, {-0.5f, -0.5f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(AnimateTextureOffset::NextOffset(c.current, c.speed, c.dt), c.expected);
  }
}

TEST(Decorations, CoverMonsterPicksOneOfEightLooks) {
  std::set<int> looks;
  for (std::uint64_t seed = 1; seed < 40; ++seed) {
    engine::Engine e(seed);
    auto& go = e.scene().CreateGameObject("Cover");
    go.AddComponent<engine::Animator>();
    auto& m = go.AddComponent<CoverMonster>();
    e.Frame();
    EXPECT_GE(m.index, 0);
    EXPECT_LT(m.index, 8);
    EXPECT_FLOAT_EQ(m.animator->GetFloat("Index"), static_cast<float>(m.index));
    looks.insert(m.index);
  }
  // The 39 seeds must give at least five different looks. That proves the choice varies without
  // demanding that every look turns up.
  EXPECT_GT(looks.size(), 4u);
}

TEST(PlatformManagerTest, OneInstanceHoldsThePlatform) {
  engine::Engine e;
  // Before an instance exists, the static getter falls back to the default platform.
  EXPECT_EQ(PlatformManager::GetPlatform(), PlatformManager::Default());
  auto& first = e.scene().CreateGameObject("Platform").AddComponent<PlatformManager>();
  first.SetPlatform(Platform::SWITCH);
  EXPECT_EQ(PlatformManager::GetPlatform(), Platform::SWITCH);
  auto& secondObject = e.scene().CreateGameObject("Platform2");
  secondObject.AddComponent<PlatformManager>();
  // The second component gives up its whole game object, and the first stays the instance, so the
  // platform set on it is kept.
  EXPECT_TRUE(secondObject.IsDestroyed());
  EXPECT_EQ(PlatformManager::Instance(), &first);
}

}  // namespace
