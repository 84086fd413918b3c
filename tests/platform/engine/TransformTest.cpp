// A world position is composed in one pass down the chain of parents; it must be, to the bit, what the
// parent's TransformPoint of the local position gives, level by level, for any scales, depths and angles.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Show(Vec3 v) {
  char s[96];
  std::snprintf(s, sizeof s, "(%a, %a, %a)", v.x, v.y, v.z);
  return s;
}

}  // namespace

TEST(TransformChain, WorldPositionIsTheParentsTransformPointAtEveryDepth) {
  struct Case {
    const char* what;
    int depth;
    int rotatedLevel;  // -1 for none
    bool awkwardScales;
  };
  const Case cases[] = {
      {"one level", 1, -1, false},
      {"a room's children", 2, -1, true},
      {"deep", 6, -1, true},
      {"deeper than the one-pass chain", 20, -1, true},
      {"rotated root", 4, 0, true},
      {"rotated in the middle", 5, 2, true},
      {"rotated leaf only", 3, 3, true},
  };
  std::mt19937 rng(7);
  auto value = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    std::vector<GameObject*> chain;
    GameObject* parent = nullptr;
    for (int level = 0; level <= c.depth; ++level) {
      GameObject& go = e.scene().CreateGameObject("level" + std::to_string(level), parent);
      // Fractions that do not add up exactly, so a change in the order of the operations shows.
      go.transform().localPosition = {value(-50, 50), value(-50, 50), value(-3, 3)};
      if (c.awkwardScales) go.transform().localScale = {value(-2.5f, 2.5f), value(0.1f, 3), value(0.5f, 2)};
      if (level == c.rotatedLevel) go.transform().localEulerAngles = {0, 0, 37.5f};
      chain.push_back(&go);
      parent = &go;
    }
    EXPECT_TRUE(SameBits(chain[0]->transform().position(), Vec3(chain[0]->transform().localPosition)));
    for (std::size_t i = 1; i < chain.size(); ++i) {
      const Transform& t = chain[i]->transform();
      const Vec3 expected = chain[i - 1]->transform().TransformPoint(t.localPosition);
      EXPECT_TRUE(SameBits(t.position(), expected)) << "level " << i << ": " << Show(t.position()) << " vs " << Show(expected);
    }
  }
}
