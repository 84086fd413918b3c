// A level's monsters wear the looks its file names, or a default taken from their cells; the look is
// presentation only, so the solver finds the same thing with or without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/TagStrings.h"
#include "dungeon/MonsterLooks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/HeadlessSession.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"

namespace {

using Cell = std::pair<int, int>;

// The look name each small monster's picture shows, by cell.
std::map<Cell, std::string> LooksShown(HeadlessSession& s) {
  std::vector<engine::GameObject*> monsters;
  s.engine().scene().FindGameObjectsWithTag(TagStrings::Monster, monsters);
  std::map<Cell, std::string> out;
  for (engine::GameObject* m : monsters) {
    // Scene y is negative below the top row, so it is negated to get the row: a monster at (3,-2)
    // is in cell (3,2).
    const engine::Vec3 p = m->transform().localPosition;
    const std::string& sprite = m->GetComponent<engine::SpriteRenderer>()->sprite;
    // Stays a question mark when the picture belongs to none of the known looks, so a wrong sprite
    // name shows up in the comparison.
    std::string look = "?";
    for (std::string_view name : MonsterLooks::Names()) {
      // The text after the name is part of the match, so a look whose name begins another look's
      // name is not taken for it.
      if (sprite.rfind("monster_" + std::string(name) + "_idle_", 0) == 0) look = name;
    }
    out[{static_cast<int>(p.x), static_cast<int>(-p.y)}] = look;
  }
  return out;
}

// The four small monsters form a block in which each touches the other three, diagonals included.
// The large one has to be left out by both the naming and the tag search.
constexpr const char* kRoom =
    "grid:\n"
    "########\n"
    "#@.mm..#\n"
    "#..mmLL#\n"
    "#....LL#\n"
    "######G#\n";

TEST(MonsterLooks, EachMonsterWearsTheLookItsLevelNamesInReadingOrder) {
  HeadlessSession s;
  ASSERT_TRUE(s.LoadLevelText(std::string("looks: eye, mushroom bat skeleton\n") + kRoom, "named"))
      << (s.errors().empty() ? "" : s.errors().front());
  // Reading order goes along row 1 before row 2, so bat goes to (3,2) and not to (4,1). The map
  // has four entries, which also shows that the L cells used up no name.
  const std::map<Cell, std::string> expected = {
      {{3, 1}, "eye"}, {{4, 1}, "mushroom"}, {{3, 2}, "bat"}, {{4, 2}, "skeleton"}};
  EXPECT_EQ(LooksShown(s), expected);
}

TEST(MonsterLooks, WithoutNamesNeighboursDifferAndEveryBuildAgrees) {
  std::map<Cell, std::string> first;
  {
    // The first session lives in its own block and is gone before the second is built, so the two
    // builds share no scene.
    HeadlessSession s;
    ASSERT_TRUE(s.LoadLevelText(kRoom, "unnamed"));
    first = LooksShown(s);
  }
  // Without this check an empty map would pass the loops below.
  ASSERT_EQ(first.size(), 4u);
  for (const auto& [cell, look] : first) {
    EXPECT_NE(look, "?") << cell.first << "," << cell.second;
    for (const auto& [other, otherLook] : first) {
      // Cells touch when both distances are at most 1: (3,1) and (4,2) differ by 1 and 1 and count
      // as neighbours. In this room that holds for each pair, so four different looks are needed.
      const bool touching =
          other != cell && std::abs(other.first - cell.first) <= 1 && std::abs(other.second - cell.second) <= 1;
      if (touching) {
        EXPECT_NE(look, otherLook) << "monsters at " << cell.first << "," << cell.second << " and " << other.first
                                   << "," << other.second;
      }
    }
  }
  HeadlessSession again;
  ASSERT_TRUE(again.LoadLevelText(kRoom, "unnamed"));
  // The default depends on the cells, so a second build of the same text must give the same
  // pictures.
  EXPECT_EQ(LooksShown(again), first);
}

// Two monsters to line up and strike, a door to open: looks on every monster must change nothing.
TEST(MonsterLooks, TheSolverFindsTheSameWithAndWithoutLooks) {
  const std::string grid =
      "grid:\n"
      "##########\n"
      "#@.w...m.#\n"
      "#........#\n"
      "#m.......#\n"
      "#.....####\n"
      "#.....D..G\n"
      "##########\n";
  // The two texts differ in the looks line alone, with one name for each of the two monsters. The
  // name, the exit and the grid are shared.
  const SolveResult plain = SolveLevel(SessionSource::FromText("name: 3\nexit: RightUp\n" + grid, "plain"));
  const SolveResult dressed =
      SolveLevel(SessionSource::FromText("name: 3\nexit: RightUp\nlooks: imp ghost\n" + grid, "dressed"));
  // Both must be solved before they are compared, since two failed searches could agree by
  // accident.
  ASSERT_EQ(plain.status, SolveStatus::Solved) << plain.error;
  ASSERT_EQ(dressed.status, SolveStatus::Solved) << dressed.error;
  EXPECT_EQ(dressed.optimum, plain.optimum);
  EXPECT_EQ(dressed.solution, plain.solution);
  // The strictest of the three comparisons: if the look were part of a search state, the number of
  // states could change even where the solution stays the same.
  EXPECT_EQ(dressed.states, plain.states);
}

}  // namespace
