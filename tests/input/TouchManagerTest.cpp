/*
 * Checks which flick vectors TouchManager announces as a Direction, and that an enabled manager
 * passes on swipes from the input service. The fixture's listener turns each announced Direction
 * into its name and stores it in heard, which the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/TouchManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

using engine::Vec2;

namespace {

struct TouchManagerTest : ::testing::Test {
  engine::Engine eng;
  // Casting to a reference throws std::bad_cast if the engine's input is not a ScriptedInput.
  engine::ScriptedInput& in = dynamic_cast<engine::ScriptedInput&>(eng.input());
  TouchManager& touch = eng.scene().CreateGameObject("Touch").AddComponent<TouchManager>();
  std::vector<std::string> heard;
  // Declared after heard, so it is destroyed first and its callback's target outlives it.
  engine::EventSubscription<Direction> listener{TouchManager::FlickAction,
                                                [this](Direction d) { heard.emplace_back(DirectionName(d)); }};
};

}  // namespace

TEST_F(TouchManagerTest, OnlyTheFourExactUnitVectorsAreDirections) {
  const std::pair<Vec2, const char*> cases[] = {
      {{0, 1}, "Up"},         {{0, -1}, "Down"},  {{-1, 0}, "Left"}, {{1, 0}, "Right"},
      {{0.7071f, 0.7071f}, ""}, {{2, 0}, ""},       {{0, 0.99f}, ""},  {{0, 0}, ""},
  };
  for (const auto& [v, expected] : cases) {
    heard.clear();
    touch.OnFingerFlickTriggered(v);
    // An empty expected name means the listener must hear nothing at all.
    EXPECT_EQ(heard, expected[0] ? std::vector<std::string>{expected} : std::vector<std::string>{})
        << v.x << "," << v.y;
  }
}

TEST_F(TouchManagerTest, SwipesOfTheInputServiceReachTheListenersWhileEnabled) {
  in.Swipe({-1, 0});
  eng.Frame();
  EXPECT_EQ(heard, (std::vector<std::string>{std::string(DirectionName(Direction::Left))}));
  touch.SetEnabled(false);
  in.Swipe({1, 0});
  eng.Frame();
  EXPECT_EQ(heard.size(), 1u);
}
