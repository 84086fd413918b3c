// A monster's look picks its frames in every facing, whatever way it turns.
#include <gtest/gtest.h>

#include <string>

#include "DungeonWorld.h"
#include "core/TagStrings.h"
#include "dungeon/Monster.h"
#include "dungeon/MonsterLooks.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

TEST(MonsterLooks, EveryLookShowsItsOwnFramesInEveryFacing) {
  DungeonWorld w({"#@.m#"});
  engine::GameObject* go = w.ObjectAt(3, 0, TagStrings::Monster);
  ASSERT_NE(go, nullptr);
  Monster* monster = go->GetComponent<Monster>();
  const auto* sprite = go->GetComponent<engine::SpriteRenderer>();
  const std::pair<engine::Vec2, const char*> facings[] = {
      {{0, 1}, "up"}, {{0, -1}, "down"}, {{-1, 0}, "left"}, {{1, 0}, "right"}};
  for (int look = 0; look < MonsterLooks::kCount; ++look) {
    const std::string name(MonsterLooks::Names()[static_cast<std::size_t>(look)]);
    MonsterLooks::Apply(*go, look);
    for (const auto& [v, facing] : facings) {
      monster->SetFaceDirection(v);
      w.engine.Frame();
      EXPECT_EQ(sprite->sprite.rfind("monster_" + name + "_idle_" + facing + "_", 0), 0u) << sprite->sprite;
    }
    // Turned toward a hero on a diagonal, it is still the same monster.
    monster->SetFaceDirection(engine::Vec2{-1, 1}.Normalized());
    w.engine.Frame();
    EXPECT_EQ(sprite->sprite.rfind("monster_" + name + "_idle_", 0), 0u) << sprite->sprite;
  }
}

}  // namespace
