/*
 * Drives the equipment bar through static calls on Player, HistoryManager and
 * EquipShortcutsManager, then checks the images, colliders and tweens it leaves behind. A fresh
 * scene with a hero and a bar is built for each test. Flights and punches advance only as the
 * engine runs frames, so a test either stops midway to see a transition or runs past its end to
 * see the settled bar. The table test compares whole states as strings, while the others look at
 * single slots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ScreenFixture.h"
#include "dungeon/Player.h"
#include "platform/engine/Tween.h"
#include "play/HistoryManager.h"
#include "screens/EquipMouseEventTrigger.h"
#include "screens/EquipShortcutsManager.h"

namespace {
using E = EquipType;

struct EquipBar : ScreenFixture {
  EquipShortcutsManager* bar = nullptr;
  engine::GameObject* hero = nullptr;

  // The base fixture goes first because the hero and the bar are built on its engine and main
  // object. A frame then runs with the bar in place before the history reset puts it in its
  // starting state.
  void SetUp() override {
    ScreenFixture::SetUp();
    hero = &engine.scene().CreateGameObject("Hero");
    hero->tag = "Player";
    hero->transform().localPosition = {2, -3, 0};
    bar = &main.AddComponent<EquipShortcutsManager>();
    engine.Frame();
    HistoryManager::Reset();
  }
  // WorldToCanvas is static and outlives the bar, so a projection set by one test would otherwise
  // carry over into the next.
  void TearDown() override {
    EquipShortcutsManager::WorldToCanvas = nullptr;
    ScreenFixture::TearDown();
  }

  engine::Image& Slot(E e) { return *bar->equipImages[static_cast<int>(e)]; }
  // The scale must be exactly 1, so a slot in mid-punch reads as not carried. Let animations
  // finish before relying on this.
  bool Carried(E e) { return Slot(e).enabled() && Slot(e).transform().localScale.x == 1; }
  // The bar as a string: carried kinds, the chosen one in brackets, the bow's look.
  std::string State() {
    std::string s;
    for (int i = 0; i < kEquipTypeCount; ++i) {
      const E e = static_cast<E>(i);
      if (!Carried(e)) continue;
      const bool chosen = bar->chosenImages[i]->enabled();
      const std::string name(EquipTypeName(e));
      s += chosen ? "[" + name + "]" : name;
      s += " ";
    }
    // Each kind leaves a trailing space, so a state without the bow ends in one: "[Empty] Sword ".
    // Any bow sprite other than bowSprite counts as "arrow".
    if (Carried(E::Bow)) s += Slot(E::Bow).sprite == bar->bowSprite ? "noarrow" : "arrow";
    return s;
  }
};

struct SequenceCase {
  const char* name;
  // The steps capture nothing, since the bar is reached through static calls.
  std::function<void()> steps;
  const char* expected;
};

TEST_F(EquipBar, EquipmentSequencesTable) {
  const SequenceCase cases[] = {
      {"new level", [] {}, "[Empty] "},
      {"sword picked up", [] { Player::OnEquipGet(E::Sword); }, "[Empty] Sword "},
      {"sword taken in hand",
       [] {
         Player::OnEquipGet(E::Sword);
         Player::OnEquipSwitched(E::Sword);
       },
       "Empty [Sword] "},
      {"bow shot",
       [] {
         Player::OnEquipGet(E::Bow);
         Player::OnEquipSwitched(E::Bow);
         Player::OnArrowShoot();
       },
       "[Empty] Bow noarrow"},
      {"undo of a pickup", [] {
         Player::OnEquipGet(E::Glove);
         EquipShortcutsManager::UpdateAfterUndo(E::Empty, false, false, false, false, false);
       }, "[Empty] "},
      {"undo of a shot",
       [] {
         Player::OnEquipGet(E::Bow);
         Player::OnArrowShoot();
         EquipShortcutsManager::UpdateAfterUndo(E::Bow, false, true, true, true, false);
       },
       "Empty [Bow] Shield arrow"},
      {"history reset", [] {
         Player::OnEquipGet(E::Shield);
         Player::OnEquipSwitched(E::Shield);
         HistoryManager::Reset();
       }, "[Empty] "},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one bar, so each must start from the reset state, "[Empty] ".
    HistoryManager::Reset();
    c.steps();
    // Twenty frames outlast the 15-frame pickup flight, so State() sees slots at rest.
    engine.RunFrames(20);
    EXPECT_EQ(State(), c.expected);
  }
}

TEST_F(EquipBar, OutlineSpriteMarksTheChosenSlot) {
  Player::OnEquipGet(E::Sword);
  Player::OnEquipSwitched(E::Sword);
  EXPECT_EQ(Slot(E::Sword).sprite, "ui_equip_sword_chosen");
  EXPECT_EQ(Slot(E::Empty).sprite, "ui_equip_empty");
}

TEST_F(EquipBar, PickupFliesFromTheHeroIntoItsSlotInAQuarterSecond) {
  const engine::Vec3 home = bar->equipPosition[1];
  // Projects every point to the same spot, making the expected start independent of the hero's
  // position.
  EquipShortcutsManager::WorldToCanvas = [](engine::Vec3) { return engine::Vec2{20, 40}; };
  Player::OnEquipGet(E::Sword);
  const auto* rect = Slot(E::Sword).gameObject().GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->WorldCenter(), (engine::Vec2{20, 40}));  // starts over the hero
  // A quarter second is 15 frames at 60 a second: after 14 the slot is still on its way, and one
  // more brings it home.
  engine.RunFrames(14);
  EXPECT_NE(Slot(E::Sword).transform().localPosition, home);
  engine.Frame();
  EXPECT_EQ(Slot(E::Sword).transform().localPosition, home);
}

TEST_F(EquipBar, ReturningArrowFliesTurnedAndRestoresTheBow) {
  Player::OnEquipGet(E::Bow);
  engine.RunFrames(20);
  Player::OnArrowShoot();
  EquipShortcutsManager::UpdateArrowRorationAction({0, 1, 0});
  // An upward shot, {0, 1, 0}, turns the arrow image by -90 degrees about z.
  EXPECT_FLOAT_EQ(bar->arrowImage->transform().localEulerAngles.z, -90.0f);
  // The bow is already carried but its arrow is gone, so this second pickup flies the arrow image
  // back.
  Player::OnEquipGet(E::Bow);
  EXPECT_TRUE(bar->arrowImage->enabled());
  EXPECT_EQ(Slot(E::Bow).sprite, bar->bowSprite);  // until the arrow lands
  engine.RunFrames(15);
  EXPECT_FALSE(bar->arrowImage->enabled());
  EXPECT_EQ(Slot(E::Bow).sprite, "ui_equip_bow");
  EXPECT_EQ(Slot(E::Bow).color, bar->enableColor);
}

TEST_F(EquipBar, UndoDuringTheArrowFlightEndsItAtOnce) {
  Player::OnEquipGet(E::Bow);
  engine.RunFrames(20);
  Player::OnArrowShoot();
  Player::OnEquipGet(E::Bow);
  engine.RunFrames(5);
  EquipShortcutsManager::UpdateAfterUndo(E::Empty, false, true, false, false, false);
  EXPECT_FALSE(bar->arrowImage->enabled());
  // With 5 frames already flown, 20 more go well past the 15th, where the landing would have
  // happened.
  engine.RunFrames(20);
  EXPECT_EQ(Slot(E::Bow).sprite, bar->bowSprite);  // the cancelled landing never restores the arrow look
  EXPECT_EQ(Slot(E::Bow).color, bar->disableColor);
}

TEST_F(EquipBar, SecondSwitchRestartsThePunchFromFullScale) {
  Player::OnEquipGet(E::Shield);
  engine.RunFrames(20);
  Player::OnEquipSwitched(E::Shield);
  engine.RunFrames(5);
  EXPECT_NE(Slot(E::Shield).transform().localScale.x, 1.0f);
  Player::OnEquipSwitched(E::Shield);
  // Checked before another frame runs: the switch itself restores full scale, so repeated punches
  // can't build on a distorted size.
  EXPECT_EQ(Slot(E::Shield).transform().localScale.x, 1.0f);
  // Shield is slot 3; a count of one shows that the new punch replaced the old instead of running
  // beside it.
  EXPECT_EQ(engine.tweens().PlayingCount(EquipShortcutsManager::PunchId(3)), 1);
  engine.RunFrames(16);
  EXPECT_EQ(Slot(E::Shield).transform().localScale.x, 1.0f);
}

TEST_F(EquipBar, SlotCollidersFollowTheViewAndTheCarriedKinds) {
  Player::OnEquipGet(E::Sword);
  engine.ui().Show("Game", "InGame", false);
  EXPECT_TRUE(bar->colliders[0]->blocksRaycasts);
  EXPECT_TRUE(bar->colliders[1]->blocksRaycasts);
  EXPECT_FALSE(bar->colliders[2]->blocksRaycasts);  // not carried: cannot be hit
  EXPECT_TRUE(bar->airWallCollider->raycastTarget);
  engine.ui().Hide("Game", "InGame", false);
  for (engine::CanvasGroup* c : bar->colliders) EXPECT_FALSE(c->blocksRaycasts);
  EXPECT_FALSE(bar->airWallCollider->raycastTarget);
}

TEST_F(EquipBar, HoverHighlightsOnlyCarriedSlots) {
  // The sword was never picked up, so its slot stays dark, while Empty is carried from the start
  // and lights up.
  Button("Sword").PointerEnter();
  EXPECT_FALSE(bar->selectedImages[1]->enabled());
  Button("Empty").PointerEnter();
  EXPECT_TRUE(bar->selectedImages[0]->enabled());
  Button("Empty").PointerExit();
  EXPECT_FALSE(bar->selectedImages[0]->enabled());
}

}  // namespace
