// Taking equipment in hand, cycling through it, and picking it up.
#include <gtest/gtest.h>

#include "DungeonWorld.h"
#include "audio/GameAudioManager.h"
#include "core/TagStrings.h"
#include "dungeon/Player.h"
#include "dungeon/Weapon.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"
#include "screens/EquipShortcutsManager.h"
#include "dungeon/TutorialGate.h"
#include "screens/Level1Hinter.h"
#include "screens/PopUpInfo.h"

namespace {

using E = EquipType;

// One step of the cycle: what is held, what is in hand before, and what must be in hand after.
// toNext picks the direction, false meaning backwards.
struct CycleCase {
  const char* name;
  std::vector<E> held;
  bool arrow;  // with the bow: whether its arrow is in the quiver
  E from;
  bool toNext;
  E expected;  // == from when nothing changes
};

// Bare hands are a stop in the ring like any equipment, so stepping on from the last held kind, or
// back from the first, ends at Empty. Kinds not held and a bow without its arrow are passed over.
// With nothing else to go to, the hand stays as it is.
const CycleCase kCycleCases[] = {
    {"NextFromEmpty", {E::Sword, E::Shield}, true, E::Empty, true, E::Sword},
    {"NextSkipsWhatIsNotHeld", {E::Sword, E::Shield}, true, E::Sword, true, E::Shield},
    {"NextWrapsToEmpty", {E::Sword, E::Shield}, true, E::Shield, true, E::Empty},
    {"PreviousFromEmptyWraps", {E::Sword, E::Shield}, true, E::Empty, false, E::Shield},
    {"PreviousToEmpty", {E::Sword, E::Shield}, true, E::Sword, false, E::Empty},
    {"BowWithArrow", {E::Bow, E::Glove}, true, E::Empty, true, E::Bow},
    {"BowWithoutArrowSkipped", {E::Bow, E::Glove}, false, E::Empty, true, E::Glove},
    {"OnlyABowWithoutArrow", {E::Bow}, false, E::Empty, true, E::Empty},
    {"NothingHeld", {}, true, E::Empty, false, E::Empty},
    {"AllHeldPreviousFromGlove", {E::Sword, E::Bow, E::Shield, E::Glove}, true, E::Glove, false, E::Shield},
};

TEST(Equipment, CyclingTable) {
  for (const CycleCase& c : kCycleCases) {
    SCOPED_TRACE(c.name);
    // The bow in the grid lies behind a wall. What the hero holds comes from Give alone.
    DungeonWorld w({"#@.#a"});
    for (E e : c.held) w.Give(e, false);
    if (!c.arrow) w.player->hasArrow = false;
    w.player->UpdateEquipInfo();
    // The count includes bare hands, as PickupTable shows with 2 after one pickup. A lone bow
    // whose arrow is gone therefore goes from 2 to 1, which leaves nothing to cycle to.
    if (!c.arrow && w.player->hasBow) --w.player->currentEquipCounts;  // as after a shot
    if (c.from != E::Empty) {
      ASSERT_TRUE(w.player->SwitchEquip(c.from));
    }
    // Taking the starting equipment in hand may already have played the sound, so only the
    // difference is compared.
    const int soundsBefore = w.audio->CountOf("SwitchItem");
    const bool changed = w.player->SwitchEquip(c.toNext);
    EXPECT_EQ(changed, c.expected != c.from);
    EXPECT_EQ(w.player->currentEquip, c.expected);
    EXPECT_EQ(w.audio->CountOf("SwitchItem") - soundsBefore, changed ? 1 : 0);
  }
}

// A switch straight to one kind. When it is refused, the equipment in the field "in" has to stay
// in hand.
struct DirectCase {
  const char* name;
  std::vector<E> held;
  bool arrow;
  E in;
  E target;
  bool accepted;
};

const DirectCase kDirectCases[] = {
    {"Held", {E::Sword}, true, E::Empty, E::Sword, true},
    {"NotHeld", {E::Sword}, true, E::Empty, E::Shield, false},
    {"AlreadyInHand", {E::Sword}, true, E::Sword, E::Sword, false},
    {"BackToEmpty", {E::Glove}, true, E::Glove, E::Empty, true},
    {"BowWithArrow", {E::Bow}, true, E::Empty, E::Bow, true},
    {"BowWithoutArrow", {E::Bow}, false, E::Empty, E::Bow, false},
    {"OutOfRange", {E::Sword}, true, E::Empty, static_cast<E>(9), false},
};

TEST(Equipment, DirectSwitchTable) {
  for (const DirectCase& c : kDirectCases) {
    SCOPED_TRACE(c.name);
    DungeonWorld w({"#@.#a"});
    for (E e : c.held) w.Give(e, false);
    if (c.in != E::Empty) {
      ASSERT_TRUE(w.player->SwitchEquip(c.in));
    }
    // Only the flag is cleared, without refreshing the equipment info or correcting the count as
    // CyclingTable does. The direct switch has to refuse the bow all the same.
    if (!c.arrow) w.player->hasArrow = false;
    // The counters are read after the setup, because the switch to the starting equipment also
    // raises them.
    const int popUps = w.popUp->showCount;
    const int sounds = w.audio->CountOf("SwitchItem");
    const auto notesBefore = w.Notes().size();
    EXPECT_EQ(w.player->SwitchEquip(c.target), c.accepted);
    EXPECT_EQ(w.player->currentEquip, c.accepted ? c.target : c.in);
    // A refusal does nothing at all: no sound, no pop-up, no notification.
    EXPECT_EQ(w.popUp->showCount - popUps, c.accepted ? 1 : 0);
    EXPECT_EQ(w.audio->CountOf("SwitchItem") - sounds, c.accepted ? 1 : 0);
    EXPECT_EQ(w.Notes().size() - notesBefore, c.accepted ? 1u : 0u);
  }
}

TEST(Equipment, SwitchFacesDownPlaysTheSelectionAndAmendsTheNewestSnapshot) {
  DungeonWorld w({"#@..#"});
  w.Give(E::Shield, false);
  // The move leaves two snapshots, the starting one and the one after it, so the checks below can
  // tell which of them the switch changes.
  w.Act(Direction::Right);
  ASSERT_EQ(w.player->playerData.size(), 2u);
  ASSERT_TRUE(w.player->SwitchEquip(E::Shield));
  EXPECT_EQ(w.player->FaceDirection(), (engine::Vec2{0, -1}));
  EXPECT_TRUE(w.player->animator->IsInState("Select Shield"));
  EXPECT_EQ(w.player->playerData.back().equip, E::Shield);
  // The snapshot from before the move keeps bare hands. Only the newest one takes up the switch.
  EXPECT_EQ(w.player->playerData.front().equip, E::Empty);
  EXPECT_EQ(w.player->playerData.size(), 2u);  // a switch is not an action
  EXPECT_TRUE(w.popUp->isShown);
  EXPECT_EQ(w.popUp->shownEquip, E::Shield);
  EXPECT_EQ(w.bar->chosen, E::Shield);
  // The selection animation plays first and gives way to the idle one within these frames.
  w.engine.RunFrames(30);
  EXPECT_TRUE(w.player->animator->IsInState("Shield Idle"));
}

TEST(Equipment, DuringAReplayADirectSwitchSkipsEveryCheckAndEffect) {
  DungeonWorld w({"#@..#"});
  w.gm->isOnReplay = true;
  const int sounds = w.audio->CountOf("SwitchItem");
  // A replay repeats switches that were already made, so the hero takes the glove without holding
  // one. The notification is still sent, while the sound, the pop-up and the change to the
  // snapshot are left out.
  EXPECT_TRUE(w.player->SwitchEquip(E::Glove));  // not even held
  EXPECT_EQ(w.player->currentEquip, E::Glove);
  EXPECT_EQ(w.audio->CountOf("SwitchItem"), sounds);
  EXPECT_EQ(w.popUp->showCount, 0);
  EXPECT_EQ(w.NotesText(), "EquipSwitched:Glove");
  EXPECT_EQ(w.player->playerData.back().equip, E::Empty);
}

struct PickupCase {
  const char* name;
  char item;
  E announced;
};

TEST(Equipment, PickupTable) {
  const PickupCase cases[] = {
      {"Sword", 'w', E::Sword}, {"Bow", 'a', E::Bow}, {"Shield", 's', E::Shield}, {"Glove", 'g', E::Glove}};
  for (const PickupCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string row = "#@..x#";
    // Column 4 takes the place of the 'x', which gives "#@..w#" for the sword. The single input to
    // the right carries the hero across the two floor cells onto it.
    row[4] = c.item;
    DungeonWorld w({row});
    engine::GameObject* item = nullptr;
    for (const auto& o : w.engine.scene().objects()) {
      if (o->GetComponent<Weapon>()) item = o.get();
    }
    ASSERT_NE(item, nullptr);
    w.Act(Direction::Right);
    // The order is part of the check: the pickup is announced before the action counts as
    // finished, and the hero becomes idle last.
    EXPECT_EQ(w.NotesText(), "EquipGet:" + std::string(EquipTypeName(c.announced)) + ",RealActionFinished,Idle");
    EXPECT_TRUE(w.player->currentEquipArrayInfo[static_cast<int>(c.announced)]);
    // Bare hands count as one and the new item as the other.
    EXPECT_EQ(w.player->currentEquipCounts, 2);
    EXPECT_EQ(w.player->currentEquip, E::Empty);  // picked up, not taken in hand
    EXPECT_FALSE(item->GetComponent<Weapon>()->isOnTheGround);
    // The picked up object is moved to the hidden layer and not destroyed, so it is still in the
    // scene for its state to be read.
    EXPECT_EQ(item->layer, engine::Layers::Hidden);
    EXPECT_TRUE(w.bar->shown[static_cast<int>(c.announced)]);
    EXPECT_EQ(w.audio->CountOf("GetItem"), 1);
    // The record holds the digit of the equipment in hand and then the direction's letter. Bare
    // hands give '1', because the pickup does not change what is in hand.
    EXPECT_EQ(w.Record(), "1R");
    if (c.announced == E::Bow) {
      EXPECT_TRUE(w.player->hasArrow);
    }
  }
}

TEST(Equipment, BarFollowsPickupsAndSwitchesAndStartsOverWithANewHistory) {
  DungeonWorld w({"#@.a#"});
  w.Act(Direction::Right);
  EXPECT_TRUE(w.bar->shown[static_cast<int>(E::Bow)]);
  EXPECT_TRUE(w.bar->bowEnabled);
  ASSERT_TRUE(w.player->SwitchEquip(E::Bow));
  EXPECT_EQ(w.bar->chosen, E::Bow);
  w.Act(Direction::Left);  // shoot
  // The shot spends the arrow, so the bar disables the bow and the choice returns to bare hands,
  // though the bow is still held.
  EXPECT_FALSE(w.bar->bowEnabled);
  EXPECT_EQ(w.bar->chosen, E::Empty);
  HistoryManager::Reset();
  EXPECT_FALSE(w.bar->shown[static_cast<int>(E::Bow)]);
}

TEST(Equipment, HintStepsLimitSwitching) {
  // The hints belong to the level named "1", so the world has to carry that name.
  DungeonWorld w({"#@..#"}, {.levelName = "1"});
  w.Give(E::Sword, false);
  w.Give(E::Shield, false);
  // The argument counts from 0 and the step from 1, so 1 shows step 2.
  TutorialGate::ShowAction(1);  // hint step 2
  ASSERT_EQ(TutorialGate::currentIndex, 2);
  // In step 2 the shield is refused although it is held, and the sword is accepted.
  EXPECT_FALSE(w.player->SwitchEquip(E::Shield));
  EXPECT_TRUE(w.player->SwitchEquip(E::Sword));
  TutorialGate::ShowAction(1);  // the switch hid it; show it again
  EXPECT_FALSE(w.player->SwitchEquip(true));  // cycling only from bare hands
  EXPECT_FALSE(w.player->SwitchEquip(E::Empty));
  // With the sword in hand, step 2 refuses even a return to bare hands. Hiding the hint lifts the
  // limit, so the hands can be emptied for the next check.
  TutorialGate::HideAction();
  ASSERT_TRUE(w.player->SwitchEquip(E::Empty));
  TutorialGate::ShowAction(1);
  // From bare hands the same step lets the cycle move on, and the next kind held is the sword.
  EXPECT_TRUE(w.player->SwitchEquip(true));
  TutorialGate::HideAction();
  // Step 3 refuses both ways of switching: straight to a kind and through the cycle.
  TutorialGate::ShowAction(2);  // hint step 3: nothing may be taken
  EXPECT_FALSE(w.player->SwitchEquip(E::Empty));
  EXPECT_FALSE(w.player->SwitchEquip(false));
}

}  // namespace
