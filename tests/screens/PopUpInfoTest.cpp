/*
 * Follows the equipment pop-up through time by counting frames, 60 to the second: it fades in,
 * waits and fades out while its anchor stands at the object tagged Player. Tests start and stop it
 * with the static ShowAction and HideAction, then read the sprite's alpha, the animator's Index
 * and the pop-up's counters. The last test does without the fixture and lets PopUpInfo::Create
 * build the object, to check the pictures and the place above the hero.
 */
#include <gtest/gtest.h>

#include "dungeon/LevelContext.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "screens/PopUpInfo.h"

namespace {

struct PopUp : testing::Test {
  engine::Engine engine;
  // Members are built in this order, so the anchor exists before it becomes the pop-up's parent.
  // The engine is built first and destroyed last, which keeps these references valid.
  engine::GameObject& anchor = engine.scene().CreateGameObject("PopUpAnchor");
  engine::GameObject& go = engine.scene().CreateGameObject("PopUp", &anchor);
  engine::GameObject& hero = engine.scene().CreateGameObject("Hero");
  engine::SpriteRenderer* sprite = nullptr;
  engine::Animator* animator = nullptr;
  PopUpInfo* popUp = nullptr;

  void SetUp() override {
    // The pop-up is given no reference to the hero; the tag is what marks it.
    hero.tag = "Player";
    hero.transform().localPosition = {3, 4, 0};
    go.transform().localPosition = {0, 1, 0};
    // The renderer and animator are added before PopUpInfo, so they are there when it first runs.
    sprite = &go.AddComponent<engine::SpriteRenderer>();
    animator = &go.AddComponent<engine::Animator>();
    popUp = &go.AddComponent<PopUpInfo>();
    engine.Frame();
  }
  // The flag outlives the engine, so it is cleared after each test, even one that stops halfway.
  void TearDown() override { LevelContext::Fallback().isOnReplay = false; }
};

TEST_F(PopUp, ShowsOverTheHeroThenFadesAway) {
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  PopUpInfo::ShowAction(EquipType::Bow);
  EXPECT_FLOAT_EQ(animator->GetFloat("Index"), 2);
  engine.RunFrames(24);  // 0.4 s: faded in
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  EXPECT_EQ(anchor.transform().position(), hero.transform().position());
  EXPECT_EQ(go.transform().localPosition, (engine::Vec3{0, 1, 0}));  // the bob has settled
  engine.RunFrames(60);  // the 1 s wait
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  // 84 frames have passed, which ends the wait; 16 more, about 0.27 s, are enough for the fade
  // out.
  engine.RunFrames(16);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_FALSE(popUp->IsPlaying());
  EXPECT_FALSE(popUp->isShown);
}

TEST_F(PopUp, HideFadesOutOnlyWhilePlaying) {
  // Nothing is playing yet, so the call is ignored and not counted.
  PopUpInfo::HideAction();
  EXPECT_EQ(popUp->hideCount, 0);
  PopUpInfo::ShowAction(EquipType::Sword);
  // Half a second in: past the fade in and within the wait.
  engine.RunFrames(30);
  PopUpInfo::HideAction();
  EXPECT_EQ(popUp->hideCount, 1);
  // Playing ends at once, while the alpha needs the frames below to reach 0.
  EXPECT_FALSE(popUp->IsPlaying());
  engine.RunFrames(13);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
}

TEST_F(PopUp, ShowAgainRestartsFromTheStart) {
  PopUpInfo::ShowAction(EquipType::Sword);
  // The fade in and the wait take 84 frames together, so at 90 the first pop-up is already fading
  // out.
  engine.RunFrames(90);
  PopUpInfo::ShowAction(EquipType::Glove);
  // No frame has run since the call, so ShowAction itself must set the alpha back to 0.
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("Index"), 4);
  engine.RunFrames(24);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

TEST_F(PopUp, IgnoredDuringAReplay) {
  LevelContext::Fallback().isOnReplay = true;
  PopUpInfo::ShowAction(EquipType::Shield);
  // Long enough for a whole fade in, so an alpha of 0 means that it never began.
  engine.RunFrames(24);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_EQ(popUp->showCount, 0);
}

}  // namespace

// The scenes' own pop-up: each equipment taken in hand shows its picture above the hero.
TEST(PopUpObject, ShowsThePictureOfTheEquipmentAboveTheHero) {
  engine::Engine engine;
  engine::GameObject& hero = engine.scene().CreateGameObject("Hero");
  hero.tag = "Player";
  hero.transform().localPosition = {3, 4, 0};
  PopUpInfo& popUp = PopUpInfo::Create(engine.scene());
  engine.Frame();
  const auto* sprite = popUp.gameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  for (const auto& [equip, picture] : {std::pair{EquipType::Sword, "ui_popup_sword"}, {EquipType::Bow, "ui_popup_bow"},
                                       {EquipType::Shield, "ui_popup_shield"}, {EquipType::Glove, "ui_popup_glove"}}) {
    // Each show after the first comes while the one before is still up, so the new picture has to
    // replace it.
    PopUpInfo::ShowAction(equip);
    engine.RunFrames(24);
    EXPECT_EQ(sprite->sprite, picture);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    const engine::Vec3 at = popUp.transform().position();
    EXPECT_FLOAT_EQ(at.x, 3);
    // The hero stands at y 4. Only a minimum is asked for, so the exact offset can change without
    // breaking the test.
    EXPECT_GT(at.y, 4.5f) << "above the hero";
  }
}
